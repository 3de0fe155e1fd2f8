#pragma once
// Processes, the machine and file versions, for the general routines.
#include <QDateTime>
#include <QString>

namespace Untfuncoes {

// Starts a program from a command line. With Aguardar it waits (keeping the event loop alive) and
// gives the exit code; without, 0 once started. -1 when it cannot start or crashes.
int CreateProcessSimple(const QString &ComandoLinha, bool Aguardar);
// The folder where the maker libraries keep their INI files: the folder set by setSystemFolder,
// else the environment variable MENDRO_SYSTEM_DIR, else "Sistema" in the data folder (the one
// set by setDataFolder, else PastaDadosPadrao). No final separator.
QString SysSystemDir();
// The data folder of a start that names none: MENDRO_DADOS, else "Mendro" in the user's home
// folder (as the set-up program and scripts/run.sh make it), never the program's folder.
QString PastaDadosPadrao();
void setSystemFolder(const QString &folder);
// The data folder start-up uses (Pastas::definir sets it), under which the system folder lies.
void setDataFolder(const QString &folder);
// The value of an environment variable, empty when unset.
QString BuscaVariavelAmbiente(const QString &Nome);
// This computer's first IPv4 address outside loopback ("127.0.0.1" when there is none).
QString ObterIP();
QString NomeComputador();

struct tVersaoArquivo
{
    QString Versao;
    quint8 p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    QDateTime DataHora;
};

// The version of a file. Linux files carry no version resource: a library's version is the
// numeric suffix of its real name (libx.so -> libx.so.1.2.3 gives "1.2.3"). False and an empty
// text when the file is missing or has no version.
bool ObterVersaoArquivo(const QString &Arquivo, QString &Versao);
// Splits "a.b.c.d" into p1..p4; each 0 when missing, not a number or above 255.
void ExtrairPartesVersao(const QString &Versao, tVersaoArquivo &Registro);

} // namespace Untfuncoes
