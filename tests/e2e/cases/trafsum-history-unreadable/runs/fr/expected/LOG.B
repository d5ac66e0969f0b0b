 
           Livre de bord du BBS de N0CALL pour le port UHF 9600 bds.
 
                  Nombre de connexions par jour et heure.
 
                  Pour la periode du 14/12 au 20/12/1991.
 
Jr 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
14  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .    1
15  .  .  .  .  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .    1
16  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
17  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
18  .  .  .  .  .  .  .  .  .  .  1  .  .  .  .  .  .  .  .  .  .  .  .  .    1
20  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     0     0     0     0     0     0     0     0
    0     0     0     0     0     2     0     1     0     0     0     0       3
 
  Temps total de connexions        :     15 minutes, (  0 H 15 mn).
  Temps moyen par connexion        :      5 min/connexion.
  Temps moyen par utilisateur      :      7 min/utilisateur.
  Nombre de messages effaces       :      0
  Nombre de messages lus           :      0
  Nombre d'utilisateur             :      2
 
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
 
          :         Recus         :        Envoyes        : Rendement
    BBS   :   NbMess  :   Taille  :   NbMess  :   Taille  :  Bits/s
----------+-----------+-----------+-----------+-----------+-----------
  F1BBS   :        2  :     2320  :        2  :     5000  :      75
  F5KTR   :        1  :      900  :        0  :        0  :      60
 
                    Principales fonctions utilisees.
 
Util.   Temps NbC X.B X.D X.T X.E X.I X.F M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
F1BBS      13   2   .   2   .   .   .   .   2   .   .   .   .   .   .   .   .
F5KTR       2   1   .   1   .   .   .   .   1   .   .   .   .   .   .   .   .
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
Total:     15       0       0       0       3       0       0       0       0
     2          3       3       0       0       0       0       0       0
 
Legende :
 
  Temps : Temps de connexion total.
    NbC : Nb de connexions.
    X.B : Nb de deconnexions par BYE.
    X.D : Nb de deconnexions par DISCONNECT.
    X.T : Nb de deconnexions par depassement de temps.
    X.E : Nb de deconnexions pour indicatif exclu.
    X.I : Nb de deconnexions pour indicatif non autorise.
    X.F : Nb de deconnexions forcees par le SYSOP.
    M.E : Nb de messages ecrits.
    M.L : Nb de messages lus.
    D.R : Nb de lectures du repertoire VOKDOS.
    D.E : Nb d'ecritures de fichiers dans VOKDOS.
    D.L : Nb de lectures de fichiers dans VOKDOS.
    Y.E : Nb d'ecritures de fichiers sous YAPP.
    Y.L : Nb de lectures de fichiers sous YAPP.
    Y.R : Nb de lectures du repertoire YAPP.
    Y.C : Nb de lectures des commentaires YAPP (Commande YI).
 
