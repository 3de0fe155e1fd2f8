// The makers' settings at start-up.
#include "fiscal/ecf/Untecf_configuracao.h"

#include "core/IniFile.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_system.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_interno.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untdarumaframework.h"
#include "fiscal/ecf/drivers/Untsweda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace Untecf {

namespace {

// Brings the makers' own settings into line with what the program needs and answers where each
// maker's library leaves its files. Daruma settings go through the driver, key by key, while
// Bematech and Sweda settings are INI files edited through ArquivoIni: ler loads the lines,
// definir changes them in memory, and gravar replaces the file. Each value is compared with the
// present one first, so a start with nothing to change writes nothing. The Bematech and Sweda
// functions return true when a change reached the disk.
QString pastaSistema()
{
    return Untfuncoes::SysSystemDir() + QLatin1Char('/');
}

// An INI file edited line by line, so that whatever the program does not own stays as it was.
struct ArquivoIni
{
    QString caminho;
    QStringList linhas{};
    // Set by definir, or by hand when a caller edits linhas directly; callers consult it to decide
    // whether to write. Neither ler nor gravar clears it.
    bool alterado = false;

    // On false, linhas keeps what it held; a file that cannot be opened and one over the caps give
    // the same answer.
    bool ler()
    {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // The maker's settings files are INI files like ours, under the same caps.
        const QByteArray bytes = f.read(IniFile::kMaxBytes + 1);
        if (bytes.size() > IniFile::kMaxBytes || bytes.count('\n') >= IniFile::kMaxLines)
            return false;
        linhas = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
        // Line ends are stripped because gravar puts "\r\n" after each line; a file with bare "\n"
        // breaks is therefore converted when saved.
        for (QString &l : linhas)
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
        // Splitting "A=1\r\n" leaves an empty piece after the last break. It is dropped because
        // gravar adds the final break itself; kept, it would add a blank line at each save.
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return true;
    }

    // Index of the key's line in the section, -1 when absent; `fim` the section's last line.
    int procurar(const QString &secao, const QString &chave, int &fim) const
    {
        bool dentro = false;
        // When the key is found, fim is merely its own line; it marks the section's end only when
        // the result is -1, the one case where definir uses it. It stays -1 when the section is
        // absent.
        fim = -1;
        for (int i = 0; i < linhas.size(); ++i) {
            const QString t = linhas[i].trimmed();
            if (t.startsWith(QLatin1Char('['))) {
                dentro = t.compare(QLatin1Char('[') + secao + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
                if (dentro)
                    fim = i;
                continue;
            }
            if (!dentro)
                continue;
            // Blank and comment lines count too, so a new key goes in after them, directly before
            // the next section header.
            fim = i;
            const int igual = t.indexOf(QLatin1Char('='));
            // A line starting with "=" has no key name and is passed over. The first matching line
            // wins.
            if (igual > 0 && t.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QString valor(const QString &secao, const QString &chave) const
    {
        int fim = -1;
        const int i = procurar(secao, chave, fim);
        // An absent key and a key without a value both answer empty; definir tells them apart by
        // the index.
        return i < 0 ? QString() : linhas[i].mid(linhas[i].indexOf(QLatin1Char('=')) + 1).trimmed();
    }

    // Writes the value when it differs; true when it did.
    bool definir(const QString &secao, const QString &chave, const QString &v)
    {
        int fim = -1;
        const int i = procurar(secao, chave, fim);
        if (i >= 0 && valor(secao, chave) == v)
            return false;
        const QString linha = chave + QLatin1Char('=') + v;
        // Three cases: the key exists and its whole line is replaced, the section exists and the
        // key goes in after its last line, or neither does and both are appended at the end of the
        // file.
        if (i >= 0)
            linhas[i] = linha;
        else if (fim >= 0)
            linhas.insert(fim + 1, linha);
        else
            linhas << QLatin1Char('[') + secao + QLatin1Char(']') << linha;
        alterado = true;
        return true;
    }

    // Another program reads it: written whole under a temporary name and renamed into place.
    bool gravar() const
    {
        QSaveFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // The result of write needs no test here: QSaveFile remembers a write error and commit
        // then returns false, leaving the old file in place.
        f.write(linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        return f.commit();
    }
};

} // namespace

QString PastaArquivosDaruma()
{
    return pastaSistema() + QStringLiteral("RadezuZir/Daruma/");
}

void ConfigurarFrameWork(int NaoUsado)
{
    Q_UNUSED(NaoUsado);
    TMDCore &m = ModuloAtual();
    if (MDIdentity(m).iECF != 1 && MDIdentity(m).iECF != 3)
        return;
    const QString pasta = PastaArquivosDaruma();
    QDir().mkpath(pasta);
    QList<std::pair<QString, QString>> chaves{{QStringLiteral("START\\LocalArquivos"), pasta},
                                              {QStringLiteral("START\\LocalArquivosRelatorios"), pasta},
                                              {QStringLiteral("ECF\\ControleAutomatico"), QStringLiteral("1")},
                                              {QStringLiteral("ECF\\VelocidadeGeracaoRelatorio"), QStringLiteral("0")},
                                              {QStringLiteral("ECF\\Auditoria"), QStringLiteral("1")},
                                              {QStringLiteral("ECF\\EncontrarECF"), QStringLiteral("0")},
                                              {QStringLiteral("ECF\\RetornarAvisoErro"), QStringLiteral("1")}};
    QFile mach(pasta + QStringLiteral("MACH.txt"));
    // The file's mere presence adds both keys. Its first line replaces the 500 when it holds text;
    // an empty or unopenable file keeps the default.
    if (mach.exists()) {
        QString tempo = QStringLiteral("500");
        if (mach.open(QIODevice::ReadOnly)) {
            const QString primeira = QString::fromLatin1(mach.readLine()).trimmed();
            if (!primeira.isEmpty())
                tempo = primeira;
        }
        chaves << std::pair{QStringLiteral("ECF\\AguardarBitmapRZ"), QStringLiteral("1")}
               << std::pair{QStringLiteral("ECF\\REDUCAOZ\\TimeOutReducaoZ"), tempo};
    }
    if (MDIdentity(m).dDadosECF.ECF_MODELO == 16)
        chaves << std::pair{QStringLiteral("ECF\\Velocidade"), QStringLiteral("115200")}
               << std::pair{QStringLiteral("ECF\\VelocidadeAntiga"), QStringLiteral("115200")}
               << std::pair{QStringLiteral("SCU\\Habilitar"), QStringLiteral("1")};
    for (const auto &[chave, valor] : chaves) {
        // Splits at the last backslash, so "ECF\\REDUCAOZ\\TimeOutReducaoZ" is read as section
        // "ECF\\REDUCAOZ" and key "TimeOutReducaoZ". The write takes the path unsplit.
        const int barra = chave.lastIndexOf(QLatin1Char('\\'));
        QString atual;
        // A value that cannot be read counts as different and is written.
        if (Untdarumaframework::DarF_RetornaValorChave(chave.left(barra), chave.mid(barra + 1), atual)
            && atual.trimmed() == valor)
            continue;
        (void)Untdarumaframework::DarF_regAlterarValorFrameWork(chave, valor); // logged by the driver
    }
}

bool BuscarPortaECF(int Modelo)
{
    // Other models have no port search here and answer true, so callers can go on.
    if (Modelo != 1 && Modelo != 3)
        return true;
    return Untdarumaframework::DarF_BuscarPortaECF();
}

bool ConfigurarRegistroDaruma()
{
    return false;
}

bool ConfigurarINIBematech()
{
    ArquivoIni ini{pastaSistema() + QStringLiteral("BemaFI32.ini")};
    if (!ini.ler())
        return false; // a missing file is not created
    ini.definir(QStringLiteral("Sistema"), QStringLiteral("StatusFuncao"), QStringLiteral("1"));
    ini.definir(QStringLiteral("MFD"), QStringLiteral("Impressora"), MDIdentity->dDadosECF.ECF_MFD ? QStringLiteral("1") : QStringLiteral("0"));
    // False covers a file that already had both values as well as a failed write; both edits go
    // out in one save.
    return ini.alterado && ini.gravar();
}

bool ConfigurarINISweda()
{
    bool alterado = false;
    ArquivoIni swmfd{Untsweda::ArquivoSWMFD()};
    if (swmfd.ler()) {
        for (QString &l : swmfd.linhas) {
            const int p = l.indexOf(QStringLiteral("OPCIONAL"));
            if (p >= 0) {
                // The 8 is the length of "OPCIONAL": "X=OPCIONAL" becomes "X=NAO". Only the first
                // occurrence in a line is replaced, and the match is case-sensitive.
                l.replace(p, 8, QStringLiteral("NAO"));
                swmfd.alterado = true;
            }
        }
        // Stays false when the save fails, so the caller is not told of a change that is not on
        // disk.
        alterado = swmfd.alterado && swmfd.gravar();
    }
    ArquivoIni conversor{Untsweda::ArquivoConversor()};
    if (conversor.ler() && conversor.definir(QStringLiteral("SISTEMA"), QStringLiteral("Zaut"), QStringLiteral("0")))
        (void)conversor.gravar(); // does not count for the restart
    return alterado;
}

bool ConfigurarRegistroECFNaoDaruma()
{
    return false;
}

QString PathRetorno(int Modelo)
{
    switch (FabricanteDoModelo(Modelo)) {
    case Fabricante::Daruma: return Untdarumaframework::DarF_PathRetorno();
    case Fabricante::Bematech: return Untbematech::Bem1_PathRetorno();
    case Fabricante::Sweda: return Untsweda::Swe1_PathRetorno();
    default: {
        // the other makers' drivers answer their own folder; a code without a driver has none
        DriverECF *d = DriverPorModelo(Modelo);
        return d ? d->PathRetorno() : QString();
    }
    }
}

} // namespace Untecf
