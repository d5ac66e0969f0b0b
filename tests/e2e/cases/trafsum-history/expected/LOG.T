 
             Log book of N0CALL BBS for all available ports.
 
                  Number of connections per day and hour.
 
                  For the period from 14/12 to 20/12/1991.
 
Da 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
14  .  .  .  .  .  .  .  .  1  1  1  1  .  .  .  .  .  .  .  .  .  .  .  .    4
15  .  .  .  .  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  1    2
16  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .  .    1
17  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .    1
18  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .    1
20  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    1
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     2     1     0     0     0     0     0     1
    0     0     0     0     2     3     0     1     0     0     0     0      10
 
 Total time of connections           :    102 minutes, (  1 H 42 mn).
 For the port sysop                  :     15 minutes, (  0 H 15 mn),  14 % .
 For the port 1200 bds               :     72 minutes, (  1 H 12 mn),  70 % .
 For the port 9600 bds               :     15 minutes, (  0 H 15 mn),  14 % .
 Mean time per connection            :     10 min/connection.
 Total time per user                 :     17 min/user.
 Number of messages killed           :      1
 Number of messages read             :      2
 Number of users                     :      6
 Number of log lines                 :     38
 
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
 

    6 messages received. Detail :

    4 messages coming from France (66%) :
    2 (50%) bulletins and 2 (50%) personnal messages.

    2 messages of foreign origin (34%) :
    1 (50%) bulletins and 1 (50%) personnal messages.


          :        Received       :          Send         : Efficiency
    BBS   :   NbMess  :   Size    :   NbMess  :   Size    :  Bits/s
----------+-----------+-----------+-----------+-----------+-----------
  F1BBS   :        2  :     2320  :        2  :     5000  :      75
  F5KTR   :        1  :      900  :        0  :        0  :      60
 
                             Main functions used.
 
User    Time  NbC X.B X.D X.T X.E X.I M.K M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
F1BBS      13   2   .   2   .   .   .   .   2   .   .   .   .   .   .   .   .
F1XYZ      30   1   .   .   .   1   .   .   .   .   .   1   .   .   .   .   .
F5KTR       2   1   .   1   .   .   .   .   1   .   .   .   .   .   .   .   .
F6ABC      37   3   2   .   .   .   .   .   1   2   1   .   1   .   .   .   .
G4XYZ       5   1   .   .   1   .   .   1   .   .   .   .   .   1   .   .   .
SYSOP      15   2   2   .   .   .   .   .   2   .   .   .   .   .   .   .   .
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
Total:    102       4       1       0       6       1       1       0       0
     6         10       3       1       1       2       1       1       0
 
Legend :
 
  Time  : Total connection time by user.
    NbC : Number of connections.
    X.B : Number of disconnections with BYE.
    X.D : Number of disconnections by DISCONNECT.
    X.T : Number of disconnections by time overflow.
    X.E : Number of disconnections for call exclusion.
    X.I : Number of disconnections for not allowed calls.
    M.K : Number of messages killed.
    M.E : Number of messages written.
    M.L : Number of messages read.
    D.R : Number of readings in the VOKDOS.
    D.E : Number of files uploaded in the VOKDOS.
    D.L : Number of files downloaded in the VOKDOS.
    Y.E : Number of files uploaded under YAPP protocol.
    Y.L : Number of files downloaded under YAPP protocol.
    Y.R : Number of readings in the YAPP directory.
    Y.C : Number of readings of the YAPP comment file (YI command).
 
