 
             Log book of F6XYZ BBS for all available ports.
 
                  Number of connections per day and hour.
 
                  For the period from 12/03 to 13/03/1991.
 
Da 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
12  .  .  .  .  .  .  .  .  1  1  1  .  .  .  .  .  .  .  .  .  .  .  .  .    3
13  .  .  .  .  .  .  .  .  .  .  .  1  1  1  1  .  .  .  .  .  .  .  .  .    4
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     1     1     1     0     0     0     0     0
    0     0     0     0     1     1     1     1     0     0     0     0       7
 
 Total time of connections           :     41 minutes, (  0 H 41 mn).
 For the port Sysop                  :     10 minutes, (  0 H 10 mn),  24 % .
 For the port 1200 bds               :     31 minutes, (  0 H 31 mn),  75 % .
 Mean time per connection            :      5 min/connection.
 Total time per user                 :      6 min/user.
 Number of messages killed           :      1
 Number of messages read             :      1
 Number of users                     :      6
 Number of log lines                 :     26
 
              Number of messages forwarded per day and hour.
 
Da 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
12  .  .  .  .  .  .  .  .  .  3  1  .  .  .  .  .  .  .  .  .  .  .  .  .    4
13  .  .  .  .  .  .  .  .  .  .  .  1  1  1  .  .  .  .  .  .  .  .  .  .    3
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     3     1     1     0     0     0     0     0
    0     0     0     0     0     1     1     0     0     0     0     0       7
 
 Number of messages forwarded                :        3
 Number of messages received during forward  :        3
 Number of msgs received during reverse fwd  :        1
 Number of messages refused                  :        1
 

    5 messages received. Detail :

    4 messages coming from France (80%) :
    3 (75%) bulletins and 1 (25%) personnal messages.

    1 messages of foreign origin (20%) :
    0 ( 0%) bulletins and 1 (100%) personnal messages.


          :        Received       :          Send         : Efficiency
    BBS   :   NbMess  :   Size    :   NbMess  :   Size    :  Bits/s
----------+-----------+-----------+-----------+-----------+-----------
  F1ZZZ   :        1  :      500  :        0  :        0  :  nc
  F6AAA   :        2  :     8000  :        2  :     4000  :    1600
  F6BBB   :        1  :        0  :        0  :        0  :  nc
  F6CCC   :        0  :        0  :        1  :     3000  :  nc
 
                             Main functions used.
 
User    Time  NbC X.B X.D X.T X.E X.I M.K M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
F1ZZZ      10   1   .   1   .   .   .   .   1   1   .   .   .   .   .   .   .
F6AAA       3   2   2   .   .   .   .   .   2   .   .   .   .   .   .   .   .
F6BBB       5   1   .   .   .   .   1   .   1   .   .   .   1   .   .   .   .
F6CCC       3   1   .   .   1   .   .   1   .   .   .   .   .   .   .   .   .
F6DDD      10   1   .   .   .   .   .   .   .   .   .   1   .   .   .   .   .
SYSOP      10   1   1   .   .   .   .   .   1   .   .   .   .   .   .   .   .
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
Total:     41       3       1       1       5       0       1       0       0
     6          7       1       0       1       1       1       0       0
 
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
 
