 
           Livre de bord du BBS de F6XYZ pour la totalite des ports.
 
                  Nombre de connexions par jour et heure.
 
                  Pour la periode du 12/03 au 13/03/1991.
 
Jr 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
12  .  .  .  .  .  .  .  .  1  1  1  .  .  .  .  .  .  .  .  .  .  .  .  .    3
13  .  .  .  .  .  .  .  .  .  .  .  1  1  1  1  .  .  .  .  .  .  .  .  .    4
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     1     1     1     0     0     0     0     0
    0     0     0     0     1     1     1     1     0     0     0     0       7
 
  Temps total de connexions        :     41 minutes, (  0 H 41 mn).
  Dont voie Sysop                  :     10 minutes, (  0 H 10 mn),  24 % .
  Dont voie 1200 bds               :     31 minutes, (  0 H 31 mn),  75 % .
  Temps moyen par connexion        :      5 min/connexion.
  Temps moyen par utilisateur      :      6 min/utilisateur.
  Nombre de messages effaces       :      1
  Nombre de messages lus           :      1
  Nombre d'utilisateur             :      6
  Nombre de ligne du LOG           :     26
 
             Nombre de messages Forwardes par jour et heure.
 
Jr 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
12  .  .  .  .  .  .  .  .  .  3  1  .  .  .  .  .  .  .  .  .  .  .  .  .    4
13  .  .  .  .  .  .  .  .  .  .  .  1  1  1  .  .  .  .  .  .  .  .  .  .    3
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     3     1     1     0     0     0     0     0
    0     0     0     0     0     1     1     0     0     0     0     0       7
 
  Nombre de messages forwardes                :        3
  Nombre de messages recus en forward         :        3
  Nombre de messages recus en forward inverse :        1
  Nombre de messages refuses car deja recus   :        1
 

    5 messages recus. Detail :

    4 messages en provenance de France (80%) :
    3 (75%) bulletins et 1 (25%) messages personnels.

    1 messages en provenance de l'etranger (20%) :
    0 ( 0%) bulletins et 1 (100%) messages personnels.


          :         Recus         :        Envoyes        : Rendement
    BBS   :   NbMess  :   Taille  :   NbMess  :   Taille  :  Bits/s
----------+-----------+-----------+-----------+-----------+-----------
  F1ZZZ   :        1  :      500  :        0  :        0  :  nc
  F6AAA   :        2  :     8000  :        2  :     4000  :    1600
  F6BBB   :        1  :        0  :        0  :        0  :  nc
  F6CCC   :        0  :        0  :        1  :     3000  :  nc
 
                    Principales fonctions utilisees.
 
Util.   Temps NbC X.B X.D X.T X.E X.I M.K M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C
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
 
Legende :
 
  Temps : Temps de connexion total.
    NbC : Nb de connexions.
    X.B : Nb de deconnexions par BYE.
    X.D : Nb de deconnexions par DISCONNECT.
    X.T : Nb de deconnexions par depassement de temps.
    X.E : Nb de deconnexions pour indicatif exclu.
    X.I : Nb de deconnexions pour indicatif non autorise.
    M.K : Nb de messages effaces.
    M.E : Nb de messages ecrits.
    M.L : Nb de messages lus.
    D.R : Nb de lectures du repertoire VOKDOS.
    D.E : Nb d'ecritures de fichiers dans VOKDOS.
    D.L : Nb de lectures de fichiers dans VOKDOS.
    Y.E : Nb d'ecritures de fichiers sous YAPP.
    Y.L : Nb de lectures de fichiers sous YAPP.
    Y.R : Nb de lectures du repertoire YAPP.
    Y.C : Nb de lectures des commentaires YAPP (Commande YI).
 
