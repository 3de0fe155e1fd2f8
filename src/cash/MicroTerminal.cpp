/*
 * Unloads a micro terminal's register through the maker library and stores it as one finished
 * sale. ImportarMicroTerminal checks the terminal and its open opening, has Descarregar write the
 * file and LerR60R turn its text into lines, and only then draws the sale numbers. The sale, its
 * items, its payment and the change of the opening from 'A' to 'R' share one transaction, so they
 * are kept or lost together. The closing hook runs last, on the reduced opening. The reception of
 * totals uses the same library but takes no part in the import.
 */
#include "cash/MicroTerminal.h"
#include "core/startup/Pastas.h"

#include "cash/CaixaComum.h"
#include "cash/RelogioCaixa.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/settings/TMDSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

MENDRO_REGISTRO_GANCHOS(MicroTerminalServicos)

namespace {

const QString PROGRESSO = QStringLiteral("Importando Dados\rTentando receber dados do Terminal");

void log(const QString &t)
{
    // Without the data module the text is dropped silently, so the library functions can also run
    // where no module exists.
    if (ModuloExiste())
        MDLogs->GravarLogPDVTXT(QStringLiteral("MICROTERMINAL"), t);
}

// A fixed-width field as a whole number (blanks around it allowed).
bool inteiro(const QByteArray &linha, int inicio, int tamanho, qint64 &valor)
{
    // inicio counts from 1, hence the minus one: inicio 27 with tamanho 13 reads bytes 26 to 38. A
    // line too short for the field, or a field of blanks only, gives empty text, which does not
    // convert and returns false.
    const QByteArray campo = linha.mid(inicio - 1, tamanho).trimmed();
    bool ok = false;
    valor = campo.toLongLong(&ok);
    return ok;
}

using FnDescarregar = int (*)(int, int, const char16_t *);

} // namespace

namespace MicroTerminal {

// One bad field refuses the whole text. On failure Linhas still holds the lines read before the
// bad one, so the caller must not use them.
bool LerR60R(const QByteArray &Conteudo, std::vector<LinhaR60R> &Linhas, QString &Erro)
{
    Linhas.clear();
    int n = 0;
    for (QByteArray linha : Conteudo.split('\n')) {
        // Blank lines are counted too, so the number in the error is the line's place in the file.
        // The empty piece that split leaves after a final line feed is skipped below.
        ++n;
        if (linha.endsWith('\r'))
            linha.chop(1);
        if (linha.trimmed().isEmpty())
            continue;
        qint64 codigo = 0, centavos = 0, milesimos = 0;
        if (!inteiro(linha, 27, 13, codigo) || !inteiro(linha, 45, 8, centavos) || !inteiro(linha, 92, 10, milesimos)) {
            Erro = QStringLiteral("Linha %1 com valor inválido: \"%2\"").arg(n).arg(QString::fromLatin1(linha));
            return false;
        }
        // Raw Currency counts ten-thousandths, so cents are multiplied by 100 and thousandths by
        // 10: 1250 cents become raw 125000, or 12.50, and 1500 thousandths become raw 15000, or
        // 1.5.
        Linhas.push_back({codigo, Currency::fromRaw(centavos * 100), Currency::fromRaw(milesimos * 10)});
    }
    return true;
}

namespace {

// The maker library, loaded once from the program folder (or the platform folder).
QLibrary *biblioteca()
{
    // The static object keeps the library loaded between calls, and callers must not delete the
    // pointer they get. After a failed search the next call searches again, so a library put in
    // place later is found without a restart.
    static QLibrary lib;
    if (!lib.isLoaded()) {
        QStringList pastas;
        if (ModuloExiste())
            pastas << MDIdentity->sPathExecApli;
        pastas << QCoreApplication::applicationDirPath() << qEnvironmentVariable("MENDRO_PLATFORM_DIR");
        for (const QString &p : pastas) {
            // A path or variable that is not set is empty here, and QDir would take it as the
            // current folder.
            if (p.isEmpty())
                continue;
            lib.setFileName(QDir(p).filePath(QStringLiteral("MendroMicroTerminal")));
            if (lib.load())
                break;
        }
        if (!lib.isLoaded()) {
            log(QStringLiteral("biblioteca do micro terminal não encontrada"));
            return nullptr;
        }
    }
    return &lib;
}

} // namespace

bool Descarregar(int Porta, int Tipo, const QString &Arquivo)
{
    QLibrary *lib = biblioteca();
    const auto descarregar = lib ? reinterpret_cast<FnDescarregar>(lib->resolve("MTDescarregarR60R")) : nullptr;
    if (!descarregar)
        return false;
    // The text must stay in a named variable: utf16() returns a pointer into it, valid only while
    // the string lives unchanged.
    const QString nativo = QDir::toNativeSeparators(Arquivo);
    const int r = descarregar(Porta, Tipo, reinterpret_cast<const char16_t *>(nativo.utf16()));
    log(QStringLiteral("MTDescarregarR60R(%1, %2) = %3").arg(Porta).arg(Tipo).arg(r));
    // Success needs both code 1 and a file on disk. The file test tells something only because the
    // import removes any earlier file before calling.
    return r == 1 && QFile::exists(Arquivo);
}

int IniciarRecepcaoTotais(int Porta, int Tipo, const QString &Arquivo)
{
    QLibrary *lib = biblioteca();
    using Fn = int (*)(int, int, const char16_t *);
    const auto iniciar = lib ? reinterpret_cast<Fn>(lib->resolve("MTIniciarRecepcao")) : nullptr;
    if (!iniciar)
        return -27;
    const QString nativo = QDir::toNativeSeparators(Arquivo);
    const int r = iniciar(Porta, Tipo, reinterpret_cast<const char16_t *>(nativo.utf16()));
    log(QStringLiteral("MTIniciarRecepcao(%1, %2) = %3").arg(Porta).arg(Tipo).arg(r));
    return r;
}

int StatusRecepcaoTotais()
{
    QLibrary *lib = biblioteca();
    using Fn = int (*)();
    const auto status = lib ? reinterpret_cast<Fn>(lib->resolve("MTStatusRecepcao")) : nullptr;
    // Without the library the answer is the failure code -1, so a caller that keeps asking gets an
    // end instead of waiting for 100.
    return status ? status() : -1;
}

} // namespace MicroTerminal

namespace {

// The head-office counter sale type of the micro terminal's sales, as a terminal's counter sales
// take theirs: its own terminal's code, or its opening's when the store sets the codes per
// opening (none set there: 0). A failed look-up (told by the database layer) gives 0.
int tipoVendaSiteBalcao(TMDCore &m, int PDV, qint64 abertura)
{
    DataSetPtr ds;
    const bool porAbertura = MDSettings(m).ConfiguracaoAtiva(QStringLiteral("CFG_TIPOVENDAABERTURA"));
    const bool lido = porAbertura
                          ? MDDatabase(m).Consultar(QStringLiteral("SELECT CTV_TVSBALCAO AS TVS FROM CONFIGTIPOVENDASITEABERTURA "
                                                                   "WHERE LOJ_CODIGO = :LOJ AND CTV_ABERTURA = :ABE"),
                                                    ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"ABE", abertura}})
                                == TMDDatabase::rsOk
                          : MDDatabase(m).Consultar(QStringLiteral("SELECT PDV_TVSBALCAO AS TVS FROM CADPDV WHERE LOJ_CODIGO = :LOJ "
                                                                   "AND PDV_CODIGO = :PDV"),
                                                    ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", PDV}})
                                == TMDDatabase::rsOk;
    return lido && !ds->IsEmpty() ? int(ds->FieldByName(QStringLiteral("TVS")).asInteger()) : 0;
}

} // namespace

namespace Untfuncoes {

QString DiretorioMicroTerminal()
{
    // The unloaded files are kept in the data folder.
    const QString dir = ModuloExiste() ? Pastas::gravacao(*MDIdentity, QStringLiteral("MicroTerminal"))
                                       : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MicroTerminal"));
    // mkpath also succeeds when the folder is already there, so this can run on each call. The
    // path returned ends in a slash, ready for a file name.
    QDir().mkpath(dir);
    return dir + QLatin1Char('/');
}

void ImportarMicroTerminal(int PDV, const QString &Texto)
{
    Q_UNUSED(Texto);
    if (PDV <= 0) {
        Mensagem(kAtencao, QStringLiteral("Necessário Especificar um PDV."));
        return;
    }
    TMDCore &m = ModuloAtual();
    QDir().mkpath(MDIdentity(m).sPathTMPRelatorio);
    const QString arquivo = QDir(MDIdentity(m).sPathTMPRelatorio).filePath(QStringLiteral("r60r.plu"));
    QFile::remove(arquivo); // a register left from an earlier import is never imported again
    DataSetPtr pdv;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COALESCE(PDV_MTPORTA, 0) AS PORTA, COALESCE(PDV_MTTIPO, 0) AS TIPO FROM CADPDV "
                                   "WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                    pdv, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", PDV}})
        != TMDDatabase::rsOk)
        return;
    // A terminal without a row gets port 0 and type 0, the same values COALESCE gives for unset
    // columns.
    const int porta = pdv->IsEmpty() ? 0 : int(pdv->FieldByName(QStringLiteral("PORTA")).asInteger());
    const int tipo = pdv->IsEmpty() ? 0 : int(pdv->FieldByName(QStringLiteral("TIPO")).asInteger());

    // The open opening first: a device is never unloaded into a closed cash register, where its
    // register would be lost.
    DataSetPtr caixa;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_DATA, CAI_ABERTURA FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV "
                                   "AND CAI_SITUACAO = 'A'"),
                    caixa, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", PDV}})
        != TMDDatabase::rsOk)
        return;
    if (caixa->IsEmpty()) {
        Mensagem(kAtencao, QStringLiteral("O CAIXA ESTA FECHADO."));
        return;
    }

    Mensagem(kAtencao, QStringLiteral("Prepare o micro terminal para descarregar o registro R60R.\rClique no botão OK quando estiver pronto."));
    Mensagem(QStringLiteral("Sincronismo - Recebendo Dados"), PROGRESSO, false, false);
    // Repeats the title and text of the progress message, with the last argument false to close
    // it. Each way out below must call it, directly or through erro, or the message stays on the
    // screen.
    auto fecharProgresso = [] { Mensagem(QStringLiteral("Sincronismo - Recebendo Dados"), PROGRESSO, false, false, false); };
    if (!MicroTerminal::Descarregar(porta, tipo, arquivo)) {
        fecharProgresso();
        Mensagem(kAtencao, QStringLiteral("Falha no Recebimento do Arquivo."));
        return;
    }
    QFile f(arquivo);
    if (!f.exists()) {
        fecharProgresso();
        Mensagem(kAtencao, QStringLiteral("Arquivo de movimentação de produto inexistente."));
        return;
    }
    auto erro = [&](const QString &motivo) {
        fecharProgresso();
        log(QStringLiteral("importação interrompida: ") + motivo);
        Mensagem(kAtencao, QStringLiteral("ERRO durante o processo de importação:\r") + motivo);
    };
    if (!f.open(QIODevice::ReadOnly)) {
        erro(f.errorString());
        return;
    }
    std::vector<LinhaR60R> linhas;
    QString motivo;
    // The terminal's day of product movement is some thousands of short lines; a file past the
    // cap is not one, and is refused unread.
    constexpr qint64 kLimiteR60R = 16 * 1024 * 1024;
    // Reading one byte past the cap tells a file of exactly 16777216 bytes, which is accepted,
    // from a larger one, without loading the rest.
    const QByteArray dados = f.read(kLimiteR60R + 1);
    if (dados.size() > kLimiteR60R) {
        erro(QStringLiteral("arquivo maior que %1 MB: não é um arquivo de movimentação.").arg(kLimiteR60R / (1024 * 1024)));
        return;
    }
    const bool lido = MicroTerminal::LerR60R(dados, linhas, motivo);
    f.close();
    if (!lido) {
        erro(motivo);
        return;
    }
    // The sale takes the cash date of the opening, not today's, since the opening may be from an
    // earlier day.
    const QDate data = caixa->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    const qint64 abertura = caixa->FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger();
    // The numbers are drawn once the import is certain to go on.
    const int venda = MDCounters(m).GerarControleData(MDIdentity(m).iLojaPadrao, data, QStringLiteral("VEN_CONTROLE"));
    const int balcao = MDCounters(m).GerarControleData(MDIdentity(m).iLojaPadrao, data, QStringLiteral("VBA_CONTROLE"), 0, false);
    if (venda <= 0 || balcao <= 0) {
        erro(QStringLiteral("não foi possível obter o número da venda."));
        return;
    }
    // The same total is stored as gross, final and paid value and as the single payment, so the
    // sale closes with no change or difference. Lines of 1.5 at 12.50 and 2 at 3.00 give 18.75 +
    // 6.00 = 24.75.
    Currency total;
    for (const LinhaR60R &l : linhas)
        total += l.VIT_VLRUNIT * l.VIT_QTDE;
    const QDateTime agora = Caixa::Agora();
    const QTime hora(agora.time().hour(), agora.time().minute(), agora.time().second());
    const int site = tipoVendaSiteBalcao(m, PDV, abertura);
    {
        TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
        const SqlParams chave{{"LOJ", MDIdentity(m).iLojaPadrao}, {"D", data}, {"VEN", venda}};
        auto exec = [&](const QString &sql, SqlParams p) {
            // Adds store, date and sale number only to the statements that name them. The test is
            // a plain text search, so a new placeholder must not begin with LOJ, D or VEN unless
            // it is that key: ":DATA" would also match D.
            for (const auto &c : chave)
                if (sql.contains(QLatin1Char(':') + c.first))
                    p.push_back(c);
            return MDDatabase(m).ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk;
        };
        // The sale goes first because the counter row, the items and the payment carry its key.
        // The && chain stops at the first failure, and ok carries that down to the single error
        // exit.
        bool ok = exec(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, CAI_ABERTURA, VEN_CONTROLE, PDV_CODIGO, VEN_TIPOVENDA, "
                                      "VEN_SITUACAO, VEN_VLRBRUTO, VEN_VLRTOTAL, VEN_VLRDESCTO, VEN_VLRPAGO, VEN_TROCO, VEN_GORJETA, "
                                      "VEN_DIFERENCA, VEN_VLRCVALE, VEN_CF, VEN_HORACF, VEN_INFADICIONAL, VEN_NUMSERIE, VEN_COO, VEN_TIPOVENDASITE) "
                                      "VALUES (:LOJ, :D, :ABE, :VEN, :PDV, 1, 'F', :TOTAL, :TOTAL, 0, :TOTAL, 0, 0, 0, 0, 'S', NULL, '', '', '', :TVS)"),
                       {{"ABE", abertura}, {"PDV", PDV}, {"TOTAL", total}, {"TVS", site}})
               && exec(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE, VBA_CTRLALEAT) "
                                      "VALUES (:LOJ, :D, :VEN, :VBA, :VBA)"),
                       {{"VBA", balcao}});
        int n = 0;
        for (const LinhaR60R &l : linhas) {
            if (!ok)
                break;
            // Items are numbered from 1 in file order. A product found on two lines gives two
            // items, not one with the quantities added.
            ok = exec(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_HORA, PRO_CODIGO, "
                                     "PNI_NIVEL, VIT_VLRUNIT, VIT_QTDE, VIT_IMPR, GAR_CODIGO, VIT_CANCELADO, PDV_CODIGO, CAI_ABERTURA, "
                                     "VIT_TIPOVENDASITE) VALUES (:LOJ, :D, :VEN, :N, :HORA, :PRO, 1, :UNIT, :QTDE, 'S', 0, 'N', :PDV, :ABE, :TVS)"),
                      {{"N", ++n}, {"HORA", hora}, {"PRO", l.PRO_CODIGO}, {"UNIT", l.VIT_VLRUNIT}, {"QTDE", l.VIT_QTDE},
                       {"PDV", PDV}, {"ABE", abertura}, {"TVS", site}});
        }
        // The single payment carries the whole total, also when the sale has many items. The
        // update names 'A' again so that only an opening still open is reduced.
        ok = ok
          && exec(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                                 "VALUES (:LOJ, :D, :VEN, 1, 1, :TOTAL)"),
                  {{"TOTAL", total}})
          && MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'R', CAI_HRREDUCAO = :HORA WHERE LOJ_CODIGO = :LOJ "
                                          "AND PDV_CODIGO = :PDV AND CAI_DATA = :D AND CAI_ABERTURA = :ABE AND CAI_SITUACAO = 'A'"),
                           0, TMDDatabase::ibtPrincipal,
                           {{"HORA", hora}, {"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", PDV}, {"D", data}, {"ABE", abertura}})
                 == TMDDatabase::rsOk;
        if (!ok) {
            erro(QStringLiteral("a venda do micro terminal não foi gravada."));
            return; // rolled back: no row of the import stays
        }
        tr.confirmar();
    }
    // The file goes only after the commit. When the import fails after the unloading, it stays on
    // disk until the next import starts, for whichever terminal, since the path is the same for
    // all.
    QFile::remove(arquivo);
    fecharProgresso();
    log(QStringLiteral("PDV %1: venda %2 de %3 item(ns), total %4, abertura %5 reduzida")
            .arg(PDV).arg(venda).arg(linhas.size()).arg(total.toString(2)).arg(abertura));
    MicroTerminalServicos &srv = MicroTerminalServicos::instancia();
    if (srv.mensagemDescarregamento)
        srv.mensagemDescarregamento();
    else
        Mensagem(QStringLiteral("MICRO TERMINAL"), QStringLiteral("Verifique se o micro terminal exibe a confirmação do descarregamento e "
                                                                 "retorne-o à tela principal."));
    // The sale is already committed here, so without the hook the opening simply stays reduced and
    // the operator is told.
    if (srv.fechatoCaixa)
        srv.fechatoCaixa(PDV);
    else
        Mensagem(kAtencao, QStringLiteral("O fechamento de caixa ainda não está disponível."));
}

} // namespace Untfuncoes
