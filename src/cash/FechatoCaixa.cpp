/*
 * Closes a terminal's cash opening. CarregarPDV finds the reduced opening, shows it and adds up
 * its gross sales and change; only then does it enable Prosseguir, which works on the values
 * shown. Prosseguir records an intent in the journal, has the cash counted, and once the count is
 * stored writes the audit row, the report and its files, then offers the print and the shortfall
 * voucher. The journal phase moves forward between these steps, so their order matters to a
 * recovery after a crash. The static methods take all they need as parameters and can run without
 * a loaded screen.
 */
#include "cash/FechatoCaixa.h"

#include "cash/AberturaCaixa.h"
#include "cash/CaixaComum.h"
#include "cash/ECFCaixa.h"
#include "cash/reports/FechatoFiscal.h"
#include "cash/reports/Untfuncoes_relcaixa.h"
#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_files.h"
#include "core/Untfuncoes_text.h"
#include "core/journal/OperacaoJournal.h"
#include "core/startup/Pastas.h"
#include "fiscal/ecf/Untecf.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <optional>
#include <stdexcept>

namespace {

using Avisos::aviso;

// A stored "s" counts as yes here, unlike in simExato. Nothing is trimmed, so "S " with a blank is
// no in both.
bool simMaiusc(TMDCore &m, const char *chave)
{
    return MDSettings(m).LerConfiguracao(QString::fromLatin1(chave)).toUpper() == QLatin1String("S");
}

// Only a capital "S" is yes. Swapping this for simMaiusc would switch on options in stores whose
// setting holds "s".
bool simExato(TMDCore &m, const char *chave)
{
    return MDSettings(m).LerConfiguracao(QString::fromLatin1(chave)) == QLatin1String("S");
}

using Caixa::pdvDigitado;

// Pads on the left and never cuts: zeros(7, 3) gives "007", while zeros(1234, 3) stays "1234".
QString zeros(qint64 n, int largura)
{
    return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0'));
}

// A free function, so that the static methods, which have no object to call logar on, write the
// same kind of log line.
void logFechamento(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("FECHAMENTO"), QStringLiteral("Fechamento de caixa: ") + texto);
}

// The name is fixed, so each closing reuses the same file in the report folder, or in the system's
// temporary folder when none is set. Prosseguir removes it at the end.
QString arquivoVisualizacao(TMDCore &m)
{
    const QString pasta = MDIdentity(m).sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : MDIdentity(m).sPathTMPRelatorio;
    (void)QDir().mkpath(pasta); // a missing folder shows as an empty report
    return QDir(pasta).filePath(QStringLiteral("FECHATOCAIXA.TXT"));
}

} // namespace

MENDRO_REGISTRO_GANCHOS(FechamentoServicos)

FechatoCaixa::FechatoCaixa(bool Touch) : ShownOpening(Touch) {}

void FechatoCaixa::logar(const QString &texto)
{
    logFechamento(ModuloAtual(), texto);
}

bool FechatoCaixa::Entrar()
{
    return entrar("CFG_FECCXEXIBCONT", QStringLiteral("frmFechatoCaixa"), QStringLiteral("Não há nenhum dia aberto."));
}

// Locks Prosseguir again along with clearing the change, so an opening that is no longer shown
// cannot be closed.
void FechatoCaixa::Limpar(bool TambemPDV)
{
    ShownOpening::Limpar(TambemPDV);
    Troco = Currency();
    btProsseguirHabilitado = false;
}

// Looks for the opening in situation "R" and, failing that, in "A" to tell the operator why it
// cannot be closed. The sums are then read in up to three queries; a failed one returns false
// before Prosseguir is enabled.
bool FechatoCaixa::CarregarPDV()
{
    TMDCore &m = ModuloAtual();
    const int pdv = pdvInformado();
    if (pdv == 0)
        return false;
    DataSetPtr cx;
    if (!consultarAbertura(pdv, QStringLiteral("R"), cx))
        return false;
    if (cx->IsEmpty()) {
        // This second search only chooses the message: no open cash at all, or one still waiting
        // for its reduction.
        DataSetPtr aberto;
        if (!consultarAbertura(pdv, QStringLiteral("A"), aberto))
            return false;
        if (aberto->IsEmpty()) {
            aviso(QStringLiteral("O PDV %1 não está aberto.").arg(pdv));
        } else if (Untfuncoes::Confirmar(
                       QStringLiteral("O PDV %1 NÃO ESTÁ REDUZIDO.\r").arg(pdv)
                       + (m_touch ? QStringLiteral("Para poder realizar o Fechamento de Caixa, é\r")
                                  : QStringLiteral("Para poder realizar o fechamento de caixa, é\r"))
                       + QStringLiteral("necessário fazer primeiramente o processo de\rRedução de Caixa.\rDeseja realizá-lo neste momento?"))) {
            if (executarReducao)
                executarReducao(pdv);
            aviso(m_touch ? QStringLiteral("A redução de caixa foi concluída. Agora, é possível dar andamento ao processo de "
                                           "fechamento de caixa.")
                          : QStringLiteral("A redução de caixa foi concluída. Agora, é possível dar andamento ao processo de "
                                           "Fechamento de Caixa."));
        }
        // Even after an accepted reduction nothing is loaded here: the screen is cleared, with the
        // terminal's number asked to be kept, and CarregarPDV must run again to find the opening
        // as reduced.
        Limpar(false);
        return false;
    }
    // Must come before the key is built, which reads the date and opening number from the shown
    // fields.
    mostrarAbertura(*cx);
    const SqlParams chave{{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", dedData}, {"ABE", lblAbertura}, {"PDV", pdv}};
    DataSetPtr vb;
    // A sale without an invoice row counts as type 'V' through the COALESCE, so it stays in the
    // sums. A sale with a nonzero VCL_CONTROLE adds to the gross value but not to the change.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COALESCE(SUM(V.VEN_VLRBRUTO), 0) AS BRUTO, COALESCE(SUM(CASE WHEN COALESCE(V.VCL_CONTROLE, 0) = 0 "
                                   "THEN V.VEN_TROCO ELSE 0 END), 0) AS TROCO FROM VENDA V LEFT JOIN VENDANFE N "
                                   "ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE "
                                   "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.CAI_ABERTURA = :ABE AND V.PDV_CODIGO = :PDV "
                                   "AND V.VEN_SITUACAO = 'F' AND COALESCE(N.VNE_TIPONF, 'V') = 'V'"),
                    vb, 1, chave)
        != TMDDatabase::rsOk)
        return false;
    ccyVendaBruta = vb->FieldByName(QStringLiteral("BRUTO")).asCurrency();
    Troco = vb->FieldByName(QStringLiteral("TROCO")).asCurrency();
    if (m_touch) {
        // The touch closing counts the change of every finished sale, whatever its invoice.
        DataSetPtr t;
        // Replaces the change alone; the gross value keeps the invoice filter of the first query.
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT COALESCE(SUM(VEN_TROCO), 0) AS TROCO FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                       "AND CAI_ABERTURA = :ABE AND PDV_CODIGO = :PDV AND VEN_SITUACAO = 'F' AND COALESCE(VCL_CONTROLE, 0) = 0"),
                        t, 1, chave)
            != TMDDatabase::rsOk)
            return false;
        Troco = t->FieldByName(QStringLiteral("TROCO")).asCurrency();
    }
    DataSetPtr outros;
    // Selecting from RDB$DATABASE, Firebird's one-row table, brings both sums back in a single row
    // even when there are no payments or credits. A credit adds what was paid beyond its value:
    // VCR_VLRFIN 50.00 over VCR_VALOR 47.50 adds 2.50. The second sum has its own parameters with
    // the same values, so a change to the key must be made in both.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT (SELECT COALESCE(SUM(VCP_TROCO), 0) FROM VENDACLIENTEPAGTO WHERE LOJ_CODIGO = :LOJ "
                                   "AND CAI_DATA = :DATA AND CAI_ABERTURA = :ABE AND PDV_CODIGO = :PDV AND VCP_CANCELADO = 'N') AS PAGTO, "
                                   "(SELECT COALESCE(SUM(C.VCR_VLRFIN - C.VCR_VALOR), 0) FROM VENDACREDITO C JOIN VENDA V "
                                   "ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA AND V.VEN_CONTROLE = C.VEN_CONTROLE "
                                   "WHERE V.LOJ_CODIGO = :LOJ2 AND V.CAI_DATA = :DATA2 AND V.CAI_ABERTURA = :ABE2 AND V.PDV_CODIGO = :PDV2 "
                                   "AND V.VEN_SITUACAO = 'F' AND COALESCE(V.VCL_CONTROLE, 0) = 0) AS CREDITO FROM RDB$DATABASE"),
                    outros, 1,
                    {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", dedData}, {"ABE", lblAbertura}, {"PDV", pdv},
                     {"LOJ2", MDIdentity(m).iLojaPadrao}, {"DATA2", dedData}, {"ABE2", lblAbertura}, {"PDV2", pdv}})
        != TMDDatabase::rsOk)
        return false;
    // Added to the change of the sales, not replacing it: 12.00 from sales, 3.00 from payments and
    // 2.50 from credits make 17.50.
    Troco += outros->FieldByName(QStringLiteral("PAGTO")).asCurrency() + outros->FieldByName(QStringLiteral("CREDITO")).asCurrency();
    btProsseguirHabilitado = true;
    return true;
}

// Terminal 1 and opening 2 end the name with "PDV 01 Aber 02.TXT". The same opening gives the same
// name each time, so writing it again aims at the same file.
QString FechatoCaixa::NomeCopiaSalva(const QDate &Data, int PDV, int Abertura)
{
    return QStringLiteral("Fechato Caixa %1 PDV %2 Aber %3.TXT")
        .arg(Data.toString(QStringLiteral("yyyy-MM-dd")), zeros(PDV, 2), zeros(Abertura, 2));
}

QString FechatoCaixa::NomeIntegracao(TMDCore &m, const QDate &Data, int PDV, int Abertura)
{
    // The store's name becomes part of a file name: no accents and nothing that names a folder.
    QString fantasia = Untfuncoes::TiraAcento(MDIdentity(m).sLOJ_FANTASIA);
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        fantasia.replace(c, QLatin1Char('_'));
    // The folder is joined without a separator, so sPathIntegracao must already end in one. Codes
    // 12 and 3, terminal 1 and opening 2 give "Fecha_FRQ0012_LJ0003_PDV001_Ab002_"; a code that is
    // not a number becomes 0000. All six values go in one arg call, so a "%1" inside the store's
    // name is not taken for a placeholder.
    return MDIdentity(m).sPathIntegracao
        + QStringLiteral("Fecha_FRQ%1_LJ%2_PDV%3_Ab%4_%5_%6.txt")
              .arg(zeros(MDIdentity(m).sLOJ_CODFRSITE.toLongLong(), 4), zeros(MDIdentity(m).sLOJ_CODLJSITE.toLongLong(), 4), zeros(PDV, 3),
                   zeros(Abertura, 3), Data.toString(QStringLiteral("ddMMyyyy")), fantasia);
}

// Relatorio must already be written, since the saved copy is made from it. The two outputs are
// independent: a failure of the copy does not stop the integration file, and neither undoes the
// closing.
void FechatoCaixa::GravarArquivos(TMDCore &m, const QString &Relatorio, int PDV, const QDate &Data, int Abertura, bool Zerados)
{
    if (simMaiusc(m, "CFG_FECCXSALVARAUTOMATICAMENTE")) {
        QString pasta = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_FECCXPATHSALVARREL")).trimmed();
        // An empty or relative folder is taken in the data folder, never in the working folder,
        // which may be the program's own (read-only once installed).
        if (pasta.isEmpty())
            pasta = Pastas::ouPadrao({}, MDIdentity(m), QStringLiteral("Relatorios/"));
        else if (QDir::isRelativePath(pasta))
            pasta = Pastas::gravacao(MDIdentity(m), pasta);
        // The folder check can refuse by returning false or by throwing. Either way just the copy
        // is skipped.
        bool usavel = true;
        try {
            usavel = Untfuncoes::VerificarCriarDir(pasta);
        } catch (const std::runtime_error &e) {
            aviso(QString::fromUtf8(e.what()));
            usavel = false;
        }
        // The saved copy is read on the store's own computer: the report's text in UTF-8 (the
        // report file keeps the printer's code page).
        QString erro;
        if (usavel && !Untfuncoes::SalvarCopiaRelatorio(Relatorio, QDir(pasta).filePath(NomeCopiaSalva(Data, PDV, Abertura)), erro))
            logFechamento(m, QStringLiteral("cópia do relatório não gravada em ") + pasta + QStringLiteral(": ") + erro);
    }
    if (simExato(m, "CFG_SALVARFECHAMENTOINTEGRACAO"))
        (void)GravarIntegracao(m, PDV, Data, Abertura, Zerados); // a failure is logged
}

// The report is produced anew from the opening's key with output "G", not copied from the viewer's
// file, so it can be called for a closed opening on its own.
bool FechatoCaixa::GravarIntegracao(TMDCore &m, int PDV, const QDate &Data, int Abertura, bool Zerados)
{
    // Another program reads it: the report moves it into place once whole, and logs its name.
    Untfuncoes::ParamFechato p;
    p.LOJ_CODIGO = MDIdentity(m).iLojaPadrao;
    p.PDV_CODIGO = PDV;
    p.CAI_DATA = Data;
    p.CAI_ABERTURA = Abertura;
    p.TipoSaida = QStringLiteral("G");
    p.Arquivo = NomeIntegracao(m, Data, PDV, Abertura);
    p.ExibirValoresZerados = Zerados;
    p.FlashEstoque = true;
    return Untfuncoes::ImprimirFechato(p).escrito;
}

bool FechatoCaixa::ImprimirFechatoFiscal(int Loja, int PDV, const QDate &Data, int Abertura, bool Zerados, bool Perguntar)
{
    // nullopt leaves the product movement to the operator's answer; false prints without asking
    // and without it.
    return Untfuncoes::ImprimirFechatoFiscal(Loja, PDV, Data, Abertura, Zerados, true,
                                             Perguntar ? std::nullopt : std::optional<bool>(false));
}

// Nada means the count was not reached, Cancelado that it was not stored. Once it is stored the
// result is Fechado, even when the files, the print or the voucher fail, because the cash is
// already closed.
FechatoCaixa::Resultado FechatoCaixa::Prosseguir()
{
    if (!btProsseguirHabilitado)
        return Resultado::Nada;
    TMDCore &m = ModuloAtual();
    if (nivelAcesso < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return Resultado::Nada;
    }
    // Copied once, so that the count, log, reports and journal all name the same opening while the
    // dialogs run.
    const int pdv = cedPDV.trimmed().toInt();
    const int loja = MDIdentity(m).iLojaPadrao;
    const QDate data = dedData;
    const int abertura = lblAbertura;
    enviarPendentes(pdv);

    const bool zerados = simMaiusc(m, "CFG_FECCXVLRZERADO");
    const QString texto = textoLog(pdv);
    // The intent of a closing: the opening and the phase it reached; the fiscal report as its
    // document once it is about to be printed.
    const auto fase = [zerados](const QString &f) {
        // The zero-values option is written with every phase, so the journal itself tells how the
        // report of this closing was to be made.
        return QList<std::pair<QString, QString>>{{QStringLiteral("Fase"), f},
                                                  {QStringLiteral("Zerados"), QString::fromLatin1(zerados ? "S" : "N")}};
    };
    std::optional<OperacaoJournal> intencao;
    // Recorded before the count: if the journal cannot take the intent, no count starts. The later
    // calls reuse the same optional to move the phase forward.
    if (!registrarIntencao(intencao, EtapaFechamentoCaixa, pdv, texto, fase(QStringLiteral("contagem")), {}))
        return Resultado::Nada;
    // An unset count dialog is treated like a cancelled one. The last argument lets the operator
    // cancel, except on a micro terminal.
    if (!contar || !contar(loja, pdv, data, abertura, Troco, !MicroTerminal)) {
        intencao->concluir(); // nothing was stored
        return Resultado::Cancelado;
    }
    PontoQueda::Marcar("fechamento.contagem");
    MDLogs(m).GravarLogBD(loja, 114, 2, texto);
    // This terminal's own opening is closed now: the title bars and the sale screens stop showing it.
    if (pdv == MDIdentity(m).iPDV_CODIGO && MDIdentity(m).dCAI_DATA == data && MDIdentity(m).iCAI_ABERTURA == abertura) {
        // Closing another terminal, or another opening of this one, leaves the identity as it is.
        // From here on the report must take its key from the local values, since the identity may
        // be blank.
        MDIdentity(m).dCAI_DATA = QDate();
        MDIdentity(m).iCAI_ABERTURA = 0;
    }

    const QString relatorio = arquivoVisualizacao(m);
    Untfuncoes::ParamFechato p;
    p.LOJ_CODIGO = loja;
    p.PDV_CODIGO = pdv;
    p.CAI_DATA = data;
    p.CAI_ABERTURA = abertura;
    // Output "V" fills the file that GravarArquivos copies and the viewer shows, so this run has
    // to come before both.
    p.TipoSaida = QStringLiteral("V");
    p.Arquivo = relatorio;
    p.ExibirValoresZerados = zerados;
    p.FlashEstoque = true;
    Untfuncoes::ResultadoFechato r = Untfuncoes::ImprimirFechato(p);
    GravarArquivos(m, relatorio, pdv, data, abertura, zerados);
    // The audit row and the files are done: a crash from here on has nothing of them to redo.
    if (!registrarIntencao(intencao, EtapaFechamentoCaixa, pdv, texto, fase(QStringLiteral("arquivos")), {}))
        intencao.reset(); // the rows are stored; only the recovery of a later crash would miss it
    PontoQueda::Marcar("fechamento.arquivos");
    // Skips the viewer and the print question together; the saved copy, the integration file and
    // the voucher do not depend on it.
    const bool naoImprimir = simExato(m, "CFG_FECCXNAOIMPRIMIR");
    if (!naoImprimir && visualizar)
        visualizar(relatorio, QStringLiteral("Fechamento de Caixa"),
                   QStringLiteral("CxAbertura %1 PDV %2 Aber %3.TXT").arg(data.toString(QStringLiteral("yyyy-MM-dd"))).arg(pdv).arg(abertura));
    fechamentoExecutado = true;
    // The touch screen asks whatever gb_SISTHMLG says; the keyboard screen asks only while it is
    // off.
    if (!naoImprimir && (m_touch || !MDConfigFiscal(m).gb_SISTHMLG)
        && Untfuncoes::Confirmar(QStringLiteral("Deseja realizar a impressão do fechamento de caixa?"), false, m_touch ? 1 : 2)) {
        if (!simMaiusc(m, "CFG_FECCXFISCAL")) {
            p.TipoSaida = QStringLiteral("I");
            p.Arquivo.clear();
            const Untfuncoes::ResultadoFechato impresso = Untfuncoes::ImprimirFechato(p);
            // A print that was not written leaves the first report's result in place, and with it
            // the difference and operator the voucher needs.
            if (impresso.escrito)
                r = impresso;
        } else if (registrarIntencao(intencao, EtapaFechamentoCaixa, pdv, texto, fase(QStringLiteral("impressao")),
                                     {QStringLiteral("RelatorioGerencial")})) {
            // The phase and its document are in the journal before the printer is called, so a
            // crash during the print can be recognised. If the journal refuses the phase, the
            // fiscal report is not printed.
            PontoQueda::Marcar("fechamento.intencaoimpressao");
            if (!ImprimirFechatoFiscal(loja, pdv, data, abertura, zerados))
                logFechamento(m, QStringLiteral("relatório fiscal do fechamento não impresso (PDV %1)").arg(pdv));
            PontoQueda::Marcar("fechamento.impresso");
        }
    }
    // Empty when the "arquivos" phase could not be recorded and no later phase filled it again.
    if (intencao)
        intencao->concluir();
    // Needs a written report, because the difference comes from it. A difference of -15.30 gives a
    // voucher of 15.30; zero or a surplus gives none. The intent is concluded by now, so the
    // journal does not cover the voucher.
    if (simExato(m, "CFG_FECHIMPRVALEFALTCAIXA") && r.escrito && r.Diferenca.isNegative()) {
        FechamentoServicos &fs = FechamentoServicos::instancia();
        if (!chamarOuAvisar(fs.imprValeAutoFechCaixa, {true, QStringLiteral("A impressão do vale de falta de caixa")},
                                               r.Diferenca.abs(), data, r.Operador))
            logFechamento(m, QStringLiteral("não executado, indisponível: vale de falta de caixa de %1")
                                 .arg(r.Diferenca.abs().format(QStringLiteral("###,##0.00"))));
    }
    // The viewer, the copy and the voucher come first; a viewer must not need the file after this
    // point.
    QFile::remove(relatorio);
    aviso(QStringLiteral("PDV Fechado com sucesso."));
    return Resultado::Fechado;
}
