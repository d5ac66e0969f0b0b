 
           Livre de bord du BBS de F6XYZ pour le port UHF 9600 bds.
 
                  Nombre de connexions par jour et heure.
 
                  Pour la periode du 05/03 au 06/03/1991.
 
Jr 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
05  .  .  .  .  .  .  .  .  .  2  .  .  .  .  .  .  .  .  .  .  .  .  .  .    2
06  .  .  .  .  .  .  .  .  .  .  2  .  1  .  .  .  .  .  .  .  .  .  .  .    3
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     2     0     0     0     0     0     0     0
    0     0     0     0     0     2     1     0     0     0     0     0       5
 
  Temps total de connexions        :    105 minutes, (  1 H 45 mn).
  Temps moyen par connexion        :     21 min/connexion.
  Temps moyen par utilisateur      :     35 min/utilisateur.
  Nombre de messages effaces       :      0
  Nombre de messages lus           :      1
  Nombre d'utilisateur             :      3
 
  Nombre de messages forwardes                :        0
  Nombre de messages recus en forward         :        0
  Nombre de messages recus en forward inverse :        0
  Nombre de messages refuses car deja recus   :        0
 
 
                    Principales fonctions utilisees.
 
Util.   Temps NbC X.B X.D X.T X.E X.I X.F M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
F1AAA      40   2   .   .   .   .   1   .   .   1   .   .   .   .   .   .   .
F6DDD       5   2   .   .   1   1   .   .   .   .   .   .   .   .   .   .   .
TK5ZZ      60   1   .   .   .   .   .   1   .   .   .   .   .   .   .   .   .
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
Total:    105       0       1       1       0       0       0       0       0
     3          5       0       1       1       1       0       0       0
 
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
 
