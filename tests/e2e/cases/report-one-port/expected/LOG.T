 
             Log book of F6XYZ BBS for all available ports.
 
                  Number of connections per day and hour.
 
                  For the period from 30/12 to 31/12/2027.
 
Da 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
30  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  1    1
31  .  .  .  .  .  .  .  .  .  .  1  .  .  .  1  .  .  .  .  .  .  .  .  .    2
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     0     0     0     0     0     0     0     1
    0     0     0     0     0     1     0     1     0     0     0     0       3
 
 Total time of connections           :      9 minutes, (  0 H  9 mn).
 For the port Sysop                  :      9 minutes, (  0 H  9 mn), 100 % .
 Mean time per connection            :      3 min/connection.
 Total time per user                 :      9 min/user.
 Number of messages killed           :      1
 Number of messages read             :      1
 Number of users                     :      1
 Number of log lines                 :     12
 
 Number of messages forwarded                :        0
 Number of messages received during forward  :        0
 Number of msgs received during reverse fwd  :        0
 Number of messages refused                  :        0
 

    2 messages received. Detail :

    1 messages coming from France (50%) :
    1 (100%) bulletins and 0 ( 0%) personnal messages.

    1 messages of foreign origin (50%) :
    0 ( 0%) bulletins and 1 (100%) personnal messages.


 
                             Main functions used.
 
User    Time  NbC X.B X.D X.T X.E X.I M.K M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
SYSOP       9   3   1   1   .   .   .   1   2   1   1   .   .   1   1   .   .
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
Total:      9       1       0       0       2       1       0       1       0
     1          3       1       0       1       1       0       1       0
 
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
 
