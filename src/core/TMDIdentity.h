#pragma once
// Identity of this store, terminal, user and cash opening, and the program's folders.
// Filled at start from the INI files and the store/terminal rows.
#include <QDate>
#include <QString>

class TMDIdentity
{
public:
    // Session, store and day
    int iLOJ_CODIGO = 0;
    int iLojaPadrao = 0;
    int iPDV_CODIGO = 0;
    int iUSU_CODIGO = 0;
    QString sUSU_NOME;
    QDate dCAI_DATA;
    int iCAI_ABERTURA = 0;

    // The machine
    QString sIP;
    QString sNomeMaquina;

    // Folders, each ending with a separator
    QString sPathExecApli;  // program folder
    QString sPathDados;     // data folder (holds Mendro.Ini); the folders below hang from it
    QString sPathINI;
    QString sPathLOG;
    QString sPathLogPDV;

    // Audit file of the day: folder and the head office's store and franchise codes.
    QString sPathAuditoria;
    QString sLOJ_CODLJSITE;
    QString sLOJ_CODFRSITE;
};
