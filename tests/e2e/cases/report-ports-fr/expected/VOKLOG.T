 
           Livre de bord du BBS de F6XYZ pour la totalite des ports.
 
                  Nombre de connexions par jour et heure.
 
                  Pour la periode du 05/03 au 06/03/1991.
 
Jr 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
05  .  .  .  .  .  .  .  .  1  2  .  .  .  .  .  .  .  .  .  .  .  .  .  .    3
06  .  .  .  .  .  .  .  .  .  .  2  .  1  .  .  .  .  .  .  .  .  .  .  .    3
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     2     0     0     0     0     0     0     0
    0     0     0     0     1     2     1     0     0     0     0     0       6
 
  Temps total de connexions        :    115 minutes, (  1 H 55 mn).
  Dont voie Sysop                  :     10 minutes, (  0 H 10 mn),   8 % .
  Dont voie 9600 bds               :    105 minutes, (  1 H 45 mn),  91 % .
  Temps moyen par connexion        :     19 min/connexion.
  Temps moyen par utilisateur      :     28 min/utilisateur.
  Nombre de messages effaces       :      0
  Nombre de messages lus           :      1
  Nombre d'utilisateur             :      4
  Nombre de ligne du LOG           :     12
 
  Nombre de messages forwardes                :        0
  Nombre de messages recus en forward         :        0
  Nombre de messages recus en forward inverse :        0
  Nombre de messages refuses car deja recus   :        0
 

    0 messages recus. Detail :

    0 messages en provenance de France ( 0%) :
    0 ( 0%) bulletins et 0 (100%) messages personnels.

    0 messages en provenance de l'etranger (100%) :
    0 ( 0%) bulletins et 0 (100%) messages personnels.


 
                    Principales fonctions utilisees.
 
Util.   Temps NbC X.B X.D X.T X.E X.I M.K M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
F1AAA      40   2   .   .   .   .   1   .   .   1   .   .   .   .   .   .   .
F6DDD       5   2   .   .   1   1   .   .   .   .   .   .   .   .   .   .   .
SYSOP      10   1   1   .   .   .   .   .   .   .   .   .   .   .   .   .   .
TK5ZZ      60   1   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
Total:    115       1       1       1       0       0       0       0       0
     4          6       0       1       0       1       0       0       0
 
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
 
