/*
 * Loads printer profiles from the database, turns their command columns into control characters
 * and writes text documents to a printer. A caller fills a tImpressora with DadosImpressora, opens
 * the output, writes lines through Say with a running line counter and closes it. Output goes
 * straight to the port or, unless CFG_GERENCIADORIMPRESSAO is "N", into a job file for the print
 * manager. A job file gets its final name only on closing, so each opened job has to be closed for
 * its content to count.
 */
#include "printing/Untfuncoes_impressora.h"
#include "core/startup/Pastas.h"

#include "core/Gancho.h"

#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <stdexcept>

namespace Untfuncoes {

namespace {

// The dual printer's readiness check, registered by the dual printer's subsystem.
struct GanchosImpressora
{
    // Asked only for direct output to a printer whose Verificacao is 1; while it is empty, no
    // readiness check takes place.
    Gancho<bool()> verificacaoDual{"Untfuncoes::Impressora", "verificacaoDual"};
    static GanchosImpressora &instancia();
};

} // namespace

MENDRO_REGISTRO_GANCHOS(GanchosImpressora)

namespace {

const QString kColunasPerfil = QStringLiteral(
    "I.IMP_TERMICA, I.IMP_TIPOCOLUNA, I.IMP_COLUNACOMPRIMIDA, I.IMP_AEXPANDIDO, I.IMP_DEXPANDIDO, "
    "I.IMP_EXPANDLINHA, I.IMP_ANEGRITO, I.IMP_DNEGRITO, I.IMP_ACOMPRIMIDO, I.IMP_DCOMPRIMIDO, "
    "I.IMP_AJUSTBOB, I.IMP_WINDOWS, I.IMP_VERIFICACAO, I.IMP_BEEP, I.IMP_CMDGUILHOTINA, "
    "I.IMP_PAUSAIMPRESSAO, I.IMP_PAGINACODIGO, RI.IMP_PORTA, RI.IMP_CODIGO");

// The printer columns of a profile row; the report columns are read by the caller.
void lerPerfil(const DataSet &ds, tImpressora &imp)
{
    auto t = [&](const char *c) { return ds.FieldByName(QLatin1String(c)).asString(); };
    auto n = [&](const char *c) { return int(ds.FieldByName(QLatin1String(c)).asInteger()); };
    // Throws std::invalid_argument for a command that is not a list of numbers, as does the
    // unknown code page further down. By then imp is partly filled, so callers must catch it and
    // not print with that profile.
    auto cmd = [&](const char *c) { return ComandoImpressao(t(c)); };
    imp.Porta = t("IMP_PORTA");
    imp.Termica = t("IMP_TERMICA");
    imp.TipoColuna = n("IMP_TIPOCOLUNA");
    imp.AjusteBobina = n("IMP_AJUSTBOB");
    imp.Verificacao = n("IMP_VERIFICACAO");
    imp.ColunaComprimida = n("IMP_COLUNACOMPRIMIDA");
    imp.AExpandido = cmd("IMP_AEXPANDIDO");
    imp.DExpandido = cmd("IMP_DEXPANDIDO");
    imp.ANegrito = cmd("IMP_ANEGRITO");
    imp.DNegrito = cmd("IMP_DNEGRITO");
    imp.AComprimido = cmd("IMP_ACOMPRIMIDO");
    imp.DComprimido = cmd("IMP_DCOMPRIMIDO");
    imp.Beep = cmd("IMP_BEEP");
    imp.CMDGuilhotina = cmd("IMP_CMDGUILHOTINA");
    imp.ExpandLinha = t("IMP_EXPANDLINHA");
    imp.ImpWindows = t("IMP_WINDOWS") == QLatin1String("S");
    imp.ImpressoraSelecionada = n("IMP_CODIGO") > 0;
    imp.PausaImpressao = t("IMP_PAUSAIMPRESSAO").trimmed() == QLatin1String("S");
    // The code page has no fallback: an unknown name rejects the whole profile, and the error
    // lists the names that are accepted.
    const std::optional<PaginaCodigo> pagina = PaginasCodigo::porNome(t("IMP_PAGINACODIGO"));
    if (!pagina)
        throw std::invalid_argument(QStringLiteral("'%1' não é uma página de código conhecida (%2)")
                                        .arg(t("IMP_PAGINACODIGO"), PaginasCodigo::nomes().join(QStringLiteral(", ")))
                                        .toStdString());
    imp.Pagina = *pagina;
}

// Gaveta survives the reset because lerPerfil does not fill it and the value would otherwise be
// lost.
void limparPerfil(tImpressora &imp)
{
    const QString gaveta = imp.Gaveta;
    imp = tImpressora();
    imp.Gaveta = gaveta;
}

void logErro(const QString &texto)
{
    MDLogs->GravarLogTXT(texto);
}

bool gerenciadorAtivo()
{
    TMDCore &md = ModuloAtual();
    const QString v = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_GERENCIADORIMPRESSAO")).trimmed().toUpper();
    // Only "N" switches the print manager off; an empty or unknown setting leaves it on.
    return v != QLatin1String("N");
}

// Creates the job file and writes its first line; a name taken (by a finished job or one still
// being written under its temporary name) waits for the next millisecond. The job gets its final
// name, the one the print manager looks for, only when it is closed whole.
void abrirTrabalho(ArquivoImpressao &F, const QString &porta, int verificacao)
{
    const QString pasta = PastaGerenciadorImpressao();
    if (!QDir().mkpath(pasta))
        throw ErroImpressao(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    TMDCore &md = ModuloAtual();
    const int pdv = MDIdentity(md).iPDV_CODIGO;
    QString nome;
    for (;;) {
        nome = QDir(pasta).filePath(NomeArquivoGerenciador(pdv, QDateTime::currentDateTime()));
        // Both names are tested, because a job in progress exists only under its temporary name
        // and would otherwise be missed.
        if (!QFile::exists(nome) && !QFile::exists(ArquivoAtomico::nomeTemporario(nome)))
            break;
        QThread::msleep(1);
    }
    F.abrir(abrirSaidaTrabalho(nome));
    F.nomeArquivo = nome;
    // The first line tells the print manager where to send the rest: port LPT1 with verification 1
    // gives "LPT1;1".
    F.escrever(porta + QLatin1Char(';') + QString::number(verificacao) + QStringLiteral("\r\n"));
}

// With perguntar false it answers "no" at once, so callers that must not stop for a dialog get a
// single attempt. Input is unblocked before the question, or nobody could answer it.
bool perguntarDeNovo(bool perguntar, const QString &prefixo, const QString &texto, bool autoAtendimento)
{
    if (!perguntar)
        return false;
    MDInput->DesbloquearTecladoMouse();
    const QString msg = prefixo.isEmpty() ? texto : prefixo + QLatin1Char('\r') + texto;
    return Confirmar(msg, false, 1, autoAtendimento);
}

} // namespace

void registrarVerificacaoDual(std::function<bool()> pronta) { GanchosImpressora::instancia().verificacaoDual = std::move(pronta); }

// Turns a list of decimal codes into characters: "27,64" gives two, 27 and 64. Blanks around a
// number are allowed, and a comma at the very end is ignored because nothing follows it. Anything
// else that is not a number throws std::invalid_argument, which each caller has to catch.
QString ComandoImpressao(const QString &Comandos)
{
    QString resultado;
    if (Comandos.trimmed().isEmpty())
        return resultado; // a column holding only blanks is no command
    QString resto = Comandos;
    while (!resto.isEmpty()) {
        const int virgula = resto.indexOf(QLatin1Char(','));
        QString parte = virgula < 0 ? resto : resto.left(virgula);
        // An empty piece with more text behind it takes in the whole rest, which then fails as a
        // number. For "27,,64" the error names ",64", showing where the list goes wrong.
        if (parte.trimmed().isEmpty() && !resto.trimmed().isEmpty()) {
            parte = resto;
            resto.clear();
        } else {
            resto = virgula < 0 ? QString() : resto.mid(virgula + 1);
        }
        bool ok = false;
        const int codigo = parte.trimmed().toInt(&ok);
        if (!ok)
            throw std::invalid_argument(QStringLiteral("'%1' não é um valor inteiro válido").arg(parte).toStdString());
        resultado += PaginasCodigo::byteComando(codigo);
    }
    return resultado;
}

// Finds the printer that this terminal uses for the given report. The profile is cleared first, so
// a failed query or a missing link leaves a blank one, not the data of an earlier printer; callers
// notice this by the empty port.
void DadosImpressora(int REL_CODIGO, tImpressora &Impressora)
{
    limparPerfil(Impressora);
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    const QString sql = QStringLiteral("SELECT ") + kColunasPerfil + QStringLiteral(
        ", CR.REL_CODIGO, CR.REL_ARQUIVO, CR.REL_PREVIEW FROM RELIMPRRELA RL "
        "INNER JOIN CADRELATORIO CR ON CR.LOJ_CODIGO = RL.LOJ_CODIGO AND CR.REL_CODIGO = RL.REL_CODIGO "
        "INNER JOIN RELIMPRPDV RI ON RI.LOJ_CODIGO = RL.LOJ_CODIGO AND RI.PDV_CODIGO = RL.PDV_CODIGO "
        "AND RI.IMP_CODIGO = RL.IMP_CODIGO "
        "INNER JOIN CADIMPRESSORA I ON I.LOJ_CODIGO = RL.LOJ_CODIGO AND I.IMP_CODIGO = RL.IMP_CODIGO "
        "WHERE RL.LOJ_CODIGO = :LOJ_CODIGO AND RL.REL_CODIGO = :REL_CODIGO AND RL.PDV_CODIGO = :PDV_CODIGO");
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar,
                      {{"LOJ_CODIGO", MDIdentity(md).iLojaPadrao}, {"REL_CODIGO", REL_CODIGO}, {"PDV_CODIGO", MDIdentity(md).iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return;
    ds->First();
    try {
        lerPerfil(*ds, Impressora);
    } catch (const std::invalid_argument &e) {
        // A mistyped command: the document is not printed.
        logErro(QStringLiteral("Comando de impressora inválido (relatório %1): %2").arg(REL_CODIGO).arg(QString::fromUtf8(e.what())));
        limparPerfil(Impressora);
        return;
    }
    // The report's own columns are read only once the printer part has been accepted, so a
    // rejected profile stays entirely blank.
    Impressora.ImpArquivo = ds->FieldByName(QStringLiteral("REL_ARQUIVO")).asString();
    Impressora.ImpPreview = ds->FieldByName(QStringLiteral("REL_PREVIEW")).asString() == QLatin1String("S");
}

// Terminal 7 gives "impPDV007-" and 17 digits from year to millisecond, so the names of one
// terminal sort in order of time. Two jobs in the same millisecond would get the same name, which
// abrirTrabalho checks for.
QString NomeArquivoGerenciador(int PDV_CODIGO, const QDateTime &Momento)
{
    return QStringLiteral("impPDV%1-%2.txt")
        .arg(PDV_CODIGO, 3, 10, QLatin1Char('0'))
        .arg(Momento.toString(QStringLiteral("yyyyMMddHHmmsszzz")));
}

QString PastaGerenciadorImpressao()
{
    TMDCore &md = ModuloAtual();
    return Pastas::gravacao(MDIdentity(md), QStringLiteral("GerenciadorImpressao"));
}

// Repeats until the output is open or the operator gives up; with Perguntar false there is one
// attempt. An empty port fails at once without a question. Mensagem is here the text put before
// the question and hides the dialog function of that name.
bool AbrirImpressao(ArquivoImpressao &F, const QString &Porta, bool Perguntar, int Verificacao,
                    const QString &Mensagem, bool AutoAtendimento, bool Direto)
{
    if (Porta.isEmpty())
        return false;
    for (;;) {
        try {
            // Direto goes to the port even with the print manager on. Only this branch runs the
            // readiness check; in the other one the verification code travels in the first line of
            // the job file.
            if (!gerenciadorAtivo() || Direto) {
                if (Verificacao == 1 && GanchosImpressora::instancia().verificacaoDual && !GanchosImpressora::instancia().verificacaoDual()) {
                    if (perguntarDeNovo(Perguntar, Mensagem, QStringLiteral("Impressora desligada, sem papel ou off-line. Tentar novamente?"), AutoAtendimento))
                        continue;
                    return false;
                }
                F.abrir(abrirSaidaPorta(Porta));
                // An empty file name marks output that went straight to a port, also when F was
                // used for a job before.
                F.nomeArquivo.clear();
            } else {
                abrirTrabalho(F, Porta, Verificacao);
            }
            return true;
        } catch (const ErroImpressao &e) {
            logErro(QStringLiteral("AbrirImpressao(%1): %2").arg(Porta, e.texto()));
            // Drops whatever was opened before the error, so that a new attempt starts with a
            // clean F.
            F.abandonar();
            if (perguntarDeNovo(Perguntar, Mensagem, QStringLiteral("Impressora desligada ou sem papel. Tentar novamente?"), AutoAtendimento))
                continue;
            return false;
        }
    }
}

bool AbrirImpressaoPerfil(ArquivoImpressao &F, const tImpressora &Impressora, bool Perguntar, const QString &Mensagem)
{
    if (!AbrirImpressao(F, Impressora.Porta, Perguntar, Impressora.Verificacao, Mensagem))
        return false;
    // The page has to be chosen before any text is written, as it governs how accented letters are
    // sent.
    F.selecionarPagina(Impressora.Pagina);
    return true;
}

// Line breaks go before the text, as many as LinhaAtual lacks to reach Linha: from 3 to 5 it
// writes two. If Linha is not greater, the text goes on in the current line, for it cannot move
// back. A column above 0 adds that many blanks plus one, counted from where the output stands and
// not from the margin.
void Say(int Linha, int Coluna, int &LinhaAtual, ArquivoImpressao &F, const QString &Valor)
{
    QString texto;
    while (Linha > LinhaAtual) {
        texto += QStringLiteral("\r\n");
        ++LinhaAtual;
    }
    if (Coluna > 0)
        texto += QString(Coluna + 1, QLatin1Char(' '));
    texto += Valor;
    F.escrever(texto);
}

// The text is logged after it was written, without the line breaks and blanks that Say adds.
void LogImpr(const QString &Tag, int Linha, int Coluna, int &LinhaAtual, ArquivoImpressao &F, const QString &Texto)
{
    Say(Linha, Coluna, LinhaAtual, F, Texto);
    MDLogs->GravarLogPDVTXT(Tag, Texto);
}

void FecharImpressao(ArquivoImpressao &F) { F.fechar(); }

// Character 12 is the ASCII form feed, which ends the page.
QString EjectImpressora() { return QString(QChar(12)); }

// Types other than 2 and 3, an unset 0 included, count as 40 columns.
int QtdeColunasImpressoraRemota(const tImpressora &Impressora)
{
    switch (Impressora.TipoColuna) {
    case 2: return 48;
    case 3: return 80;
    default: return 40;
    }
}

// Each copy is a job of its own. If one cannot be opened the result is false, but copies already
// closed stay printed. Nothing to print counts as success. Write errors are not caught here and
// reach the caller as ErroImpressao.
bool ImprimirArquivo(const tImpressora &Impressora, const QStringList &Linhas, bool Suprimir, int Copias)
{
    if (Copias <= 0 || Suprimir)
        return true;
    // Not reset between copies: each call asks for linha + 1, which gives exactly one line break
    // whatever the count has reached.
    int linha = 0;
    for (int copia = 0; copia < Copias; ++copia) {
        ArquivoImpressao F;
        if (!AbrirImpressaoPerfil(F, Impressora, true))
            return false;
        // Each line goes whole, as its writer laid it out: the callers lay their lines out at the
        // printer's columns, and a wider one is the printer's to wrap (cutting it here would count
        // a command's bytes as columns).
        for (const QString &l : Linhas)
            Say(linha + 1, 0, linha, F, l);
        if (!Empty(Impressora.CMDGuilhotina))
            Say(linha + 1, 0, linha, F, Impressora.CMDGuilhotina);
        // The <= makes one line more than AjusteBobina: 0 feeds one line and 3 feeds four. They
        // follow the cutter command, so they belong to the feed after it.
        for (int i = 0; i <= Impressora.AjusteBobina; ++i)
            Say(linha + 1, 0, linha, F, QString());
        FecharImpressao(F);
    }
    return true;
}

// Reads the profile by terminal and printer, not by report, so a printer can be tested before any
// report is assigned to it. It shows errors to the operator where DadosImpressora only logs them.
void TestarImpressora(int PDV_CODIGO, int IMP_CODIGO)
{
    if (PDV_CODIGO == 0 || IMP_CODIGO == 0)
        return;
    TMDCore &md = ModuloAtual();
    tImpressora imp;
    DataSetPtr ds;
    const QString sql = QStringLiteral("SELECT ") + kColunasPerfil + QStringLiteral(
        " FROM RELIMPRPDV RI INNER JOIN CADIMPRESSORA I ON I.LOJ_CODIGO = RI.LOJ_CODIGO AND I.IMP_CODIGO = RI.IMP_CODIGO "
        "WHERE RI.LOJ_CODIGO = :LOJ_CODIGO AND RI.IMP_CODIGO = :IMP_CODIGO AND RI.PDV_CODIGO = :PDV_CODIGO");
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar,
                      {{"LOJ_CODIGO", MDIdentity(md).iLojaPadrao}, {"IMP_CODIGO", IMP_CODIGO}, {"PDV_CODIGO", PDV_CODIGO}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        ds->First();
        try {
            lerPerfil(*ds, imp);
        } catch (const std::invalid_argument &e) {
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Comando de impressora inválido: %1").arg(QString::fromUtf8(e.what())));
            return;
        }
    }
    // Also covers a printer that was not found or a failed query, since imp then still has its
    // empty start values.
    if (imp.Porta.isEmpty()) {
        Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Sem porta definida."));
        return;
    }
    const QStringList linhas{
        QStringLiteral("TESTE DE IMPRESSAO - ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
        QString(),
        imp.AExpandido + QStringLiteral("Expandido") + imp.DExpandido,
        imp.AComprimido + QStringLiteral("Comprimido") + imp.DComprimido,
        imp.ANegrito + QStringLiteral("Negrito") + imp.DNegrito,
        QString(),
        QStringLiteral("Se estiver lendo esse conteudo, "),
        QStringLiteral("e porque a impressao foi bem sucedida!"),
        imp.Beep,
    };
    // A printer that cannot be opened is dealt with inside AbrirImpressao by asking the operator;
    // this catches errors raised once the job is open.
    try {
        ImprimirArquivo(imp, linhas, false, 1);
    } catch (const ErroImpressao &e) {
        Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Problemas na Impressão: ") + e.texto());
    }
    Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Fim do Teste."));
}

} // namespace Untfuncoes
