 
           Livre de bord du BBS de N0CALL pour la totalite des ports.
 
                  Nombre de connexions par jour et heure.
 
                  Pour la periode du 14/12 au 20/12/1991.
 
Jr 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
14  .  .  .  .  .  .  .  .  1  1  1  1  .  .  .  .  .  .  .  .  .  .  .  .    4
15  .  .  .  .  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  1    2
16  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .  .    1
17  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .    1
18  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .    1
20  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    1
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     2     1     0     0     0     0     0     1
    0     0     0     0     2     3     0     1     0     0     0     0      10
 
  Temps total de connexions        :    102 minutes, (  1 H 42 mn).
  Dont voie sysop                  :     15 minutes, (  0 H 15 mn),  14 % .
  Dont voie 1200 bds               :     72 minutes, (  1 H 12 mn),  70 % .
  Dont voie 9600 bds               :     15 minutes, (  0 H 15 mn),  14 % .
  Temps moyen par connexion        :     10 min/connexion.
  Temps moyen par utilisateur      :     17 min/utilisateur.
  Nombre de messages effaces       :      1
  Nombre de messages lus           :      2
  Nombre d'utilisateur             :      6
  Nombre de ligne du LOG           :     38
 
             Nombre de messages Forwardes par jour et heure.
 
Jr 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
14  .  .  .  .  .  .  .  .  .  .  3  .  .  .  .  .  .  .  .  .  .  .  .  .    3
15  .  .  .  .  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .    1
16  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
17  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
18  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .    1
20  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     0     0     0     0     0     0     0     0
    0     0     0     0     0     4     0     1     0     0     0     0       5
 
  Nombre de messages forwardes                :        2
  Nombre de messages recus en forward         :        2
  Nombre de messages recus en forward inverse :        1
  Nombre de messages refuses car deja recus   :        1
 

    6 messages recus. Detail :

    4 messages en provenance de France (66%) :
    2 (50%) bulletins et 2 (50%) messages personnels.

    2 messages en provenance de l'etranger (34%) :
    1 (50%) bulletins et 1 (50%) messages personnels.


          :         Recus         :        Envoyes        : Rendement
    BBS   :   NbMess  :   Taille  :   NbMess  :   Taille  :  Bits/s
----------+-----------+-----------+-----------+-----------+-----------
  F1BBS   :        2  :     2320  :        2  :     5000  :      75
  F5KTR   :        1  :      900  :        0  :        0  :      60
 
                    Principales fonctions utilisees.
 
Util.   Temps NbC X.B X.D X.T X.E X.I M.K M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C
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
 
