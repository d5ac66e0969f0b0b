 
           Livre de bord du BBS de F6XYZ pour le port UHF 9600 bds.
 
                  Nombre de connexions par jour et heure.
 
                  Pour la periode du 01/01 au 05/02/1991.
 
Jr 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl
01  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
02  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
03  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
04  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
05  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
06  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
07  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
08  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
09  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
10  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
11  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
12  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
13  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
14  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
15  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
16  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
17  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
18  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
19  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
20  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
21  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
22  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
23  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
24  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
25  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
26  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
27  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
28  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
29  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
30  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
31  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
01  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
02  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
03  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
04  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
05  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    0
99  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  1    1
-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----
Tt     0     0     0     0     0     0     0     0     0     0     0     1
    0     0     0     0     0     0     0     0     0     0     0     0       1
 
  Temps total de connexions        :      1 minutes, (  0 H  1 mn).
  Temps moyen par connexion        :      1 min/connexion.
  Temps moyen par utilisateur      :      0 min/utilisateur.
  Nombre de messages effaces       :      0
  Nombre de messages lus           :      0
  Nombre d'utilisateur             :      0
 
  Nombre de messages forwardes                :        0
  Nombre de messages recus en forward         :        0
  Nombre de messages recus en forward inverse :        0
  Nombre de messages refuses car deja recus   :        0
 
 
*** Depassement du nombre d'indicatifs forwardes enregistrable ***
 
                    Principales fonctions utilisees.
 
Util.   Temps NbC X.B X.D X.T X.E X.I X.F M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---
Total:      1       1       0       0       0       0       0       0       0
     0          1       0       0       0       0       0       0       0
 
*** Depassement du nombre d'indicatifs enregistrable ***
 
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
 
