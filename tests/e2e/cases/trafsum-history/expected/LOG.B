 
             Log book of N0CALL BBS for the port UHF 9600 bds.
 
                  Number of connections per day and hour.
 
                  For the period from 14/12 to 20/12/1991.
 
Da 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
14  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .    1
15  .  .  .  .  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .    1
16  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
17  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
18  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .    1
20  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     0     0     0     0     0     0     0     0
    0     0     0     0     0     2     0     1     0     0     0     0       3
 
 Total time of connections           :     15 minutes, (  0 H 15 mn).
 Mean time per connection            :      5 min/connection.
 Total time per user                 :      7 min/user.
 Number of messages killed           :      0
 Number of messages read             :      0
 Number of users                     :      2
 
              Number of messages forwarded per day and hour.
 
Da 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
14  .  .  .  .  .  .  .  .  .  .  3  .  .  .  .  .  .  .  .  .  .  .  .  .    3
15  .  .  .  .  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .    1
16  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
17  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
18  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .    1
20  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     0     0     0     0     0     0     0     0
    0     0     0     0     0     4     0     1     0     0     0     0       5
 
 Number of messages forwarded                :        2
 Number of messages received during forward  :        2
 Number of msgs received during reverse fwd  :        1
 Number of messages refused                  :        1
 
          :        Received       :          Send         : Efficiency
    BBS   :   NbMess  :   Size    :   NbMess  :   Size    :  Bits/s
----------+-----------+-----------+-----------+-----------+-----------
  F1BBS   :        2  :     2320  :        2  :     5000  :      75
  F5KTR   :        1  :      900  :        0  :        0  :      60
 
                             Main functions used.
 
User    Time  NbC X.B X.D X.T X.E X.I X.F M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
F1BBS      13   2   .   2   .   .   .   .   2   .   .   .   .   .   .   .   .
F5KTR       2   1   .   1   .   .   .   .   1   .   .   .   .   .   .   .   .
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
Total:     15       0       0       0       3       0       0       0       0
     2          3       3       0       0       0       0       0       0
 
Legend :
 
  Time  : Total connection time by user.
    NbC : Number of connections.
    X.B : Number of disconnections with BYE.
    X.D : Number of disconnections by DISCONNECT.
    X.T : Number of disconnections by time overflow.
    X.E : Number of disconnections for call exclusion.
    X.I : Number of disconnections for not allowed calls.
    X.F : Number of disconnections forced by SYSOP.
    M.E : Number of messages written.
    M.L : Number of messages read.
    D.R : Number of readings in the VOKDOS.
    D.E : Number of files uploaded in the VOKDOS.
    D.L : Number of files downloaded in the VOKDOS.
    Y.E : Number of files uploaded under YAPP protocol.
    Y.L : Number of files downloaded under YAPP protocol.
    Y.R : Number of readings in the YAPP directory.
    Y.C : Number of readings of the YAPP comment file (YI command).
 
