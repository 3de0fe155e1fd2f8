// The order-data sheet the courier takes along, and the status files the call centre collects.
#include "sale/delivery/RegrasDelivery.h"
#include "core/startup/Pastas.h"
#include "sale/delivery/TmdDelivery.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "sale/model/TMDVenda.h"

#include <QDir>

using namespace RegrasDelivery;

// Builds the sheet as a list of text lines and prints nothing itself; ImprimirDadosPedido sends
// the result to whichever printer applies. The sale and order data come from the open record sets;
// the courier, the customer and the general note each come from a query of their own. A query that
// fails or finds no row only leaves its block out, so the caller still gets a usable sheet. W sets
// the width of the rules and centred titles, while ColunasFiscal only limits the additional
// information.
QStringList TmdDelivery::LinhasDadosPedido(int pi_CodEntr, bool pb_ExibDadoEntr, int W, bool NotaConsumidor, int ColunasFiscal)
{
    const ClientDataSet &v = MDVenda->cdsVenda;
    const ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    const QString tracos(W, QLatin1Char('-'));
    // The tags are added only when NotaConsumidor is set; without it the text passes through
    // unchanged.
    auto negrito = [&](const QString &s) { return NotaConsumidor ? QStringLiteral("<b>") + s + QStringLiteral("</b>") : s; };
    QStringList l;
    l << Untfuncoes::AcertaTexto(QStringLiteral("DADOS DO PEDIDO"), QLatin1Char('C'), W) << tracos;
    // One heading identifies the order, chosen in this order: the password, the sale's additional
    // information, the order number. With OIM_CONTROLE 7 the line ends in 7 padded to four
    // characters; 12345 stays whole, because leftJustified pads but does not cut. A value of 0
    // moves on to the next choice.
    const int senha = int(vd.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger());
    const QString info = v.FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString().trimmed();
    if (senha >= 1)
        l << negrito(QStringLiteral("S E N H A: ") + QString::number(senha).leftJustified(4));
    else if (info.isEmpty())
        l << negrito(QStringLiteral("P E D I D O: ")
                     + QString::number(vd.FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger()).leftJustified(6));
    else
        l << (NotaConsumidor ? QStringLiteral("\r") : QString()) + info.left(ColunasFiscal);
    // The three queries below reuse this data set, so a block has to read its fields before the
    // next query runs.
    DataSetPtr ds;
    // The courier is shown only once the order has a dispatch time, even if the caller asked for
    // it. The tests run from left to right, so the employee query is skipped when the line is not
    // wanted.
    if (pb_ExibDadoEntr && !vd.FieldByName(QStringLiteral("VDE_HREXPEDICAO")).isNull()
        && MDDatabase->Consultar(QStringLiteral("SELECT FUN_CODIGO, FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :FUN"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"FUN", pi_CodEntr}})
               == TMDDatabase::rsOk
        && !ds->IsEmpty())
        l << QStringLiteral("Entr: ") + ds->FieldByName(QStringLiteral("FUN_CODIGO")).asString() + QStringLiteral(" - ")
                 + ds->FieldByName(QStringLiteral("FUN_NOME")).asString().trimmed();
    // The delivery-area setting changes the layout of the address: street and number go on
    // separate lines, and the reference is printed as a coordinate with the street's sector.
    const bool area = ativa("CFG_DELTRABAREAATUACAO");
    // The street and city tables are left-joined, so a customer with no registered street or city
    // still returns a row and keeps the block on the sheet.
    if (MDDatabase->Consultar(QStringLiteral("SELECT CLI.CLI_NOME, CLI.CLI_FONE, CLI.CLI_ENDERECO, CLI.CLI_ENDNUM, CLI.CLI_COMPL, "
                                             "CLI.CLI_BAIRRO, CLI.CLI_REFERENCIA, L.LGR_LOGRADOURO, L.LGR_SETOR, I.CID_NOME AS CLI_CIDADE, "
                                             "I.CID_UF AS CLI_UF FROM CADCLIENTE CLI LEFT JOIN CADLOGRADOURO L ON L.LOJ_CODIGO = "
                                             "CLI.LOJ_CODIGO AND L.LGR_CODIGO = CLI.LGR_CODIGO LEFT JOIN CADTIPOLOGRADOURO T ON "
                                             "T.LOJ_CODIGO = L.LOJ_CODIGO AND T.TPL_CODIGO = L.TPL_CODIGO LEFT JOIN CADCIDADE I ON "
                                             "I.CID_CODIGO = CLI.CID_CODIGO WHERE CLI.LOJ_CODIGO = :LOJ AND CLI.CLI_CODIGO = :CLI"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", vd.FieldByName(QStringLiteral("CLI_CODIGO")).asInteger()}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        // Reads through ds by reference, so it is valid only while ds holds the customer row.
        auto t = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asString().trimmed(); };
        l << QStringLiteral("Fone: ") + t("CLI_FONE") + QLatin1Char(' ') + t("CLI_NOME");
        const QString rua = t("LGR_LOGRADOURO");
        const QString complemento = t("CLI_COMPL");
        if (!area) {
            QString end = !rua.isEmpty() ? rua : t("CLI_ENDERECO") + QLatin1Char(' ') + t("CLI_ENDNUM");
            if (!complemento.isEmpty())
                end += QStringLiteral(" Comp: ") + complemento;
            l << end;
        } else {
            l << QStringLiteral("End.: ") + (!rua.isEmpty() ? rua : t("CLI_ENDERECO"));
            l << QStringLiteral("Num.: ") + t("CLI_ENDNUM") + (complemento.isEmpty() ? QString() : QStringLiteral(" Comp: ") + complemento);
        }
        l << (QStringLiteral("Bairro: ") + t("CLI_BAIRRO") + QLatin1Char(' ') + t("CLI_CIDADE") + QLatin1Char('-') + t("CLI_UF")).trimmed();
        if (!area) {
            l << QStringLiteral("Ref: ") + t("CLI_REFERENCIA");
        } else {
            // The sector goes in parentheses before the reference: sector B4 with reference 120
            // gives "Coordenada: (B4) 120". With no sector the parentheses disappear too, and the
            // final trim removes the space left when both are empty.
            const QString setor = t("LGR_SETOR");
            l << (QStringLiteral("Coordenada: ") + (setor.isEmpty() ? QString() : QLatin1Char('(') + setor + QStringLiteral(") "))
                  + t("CLI_REFERENCIA"))
                     .trimmed();
        }
    }
    // The general note is read from the table by store, cash date and sale number, not from the
    // order record set used above.
    if (MDDatabase->Consultar(QStringLiteral("SELECT VDE_OBSGERAL FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                             "VEN_CONTROLE = :VEN"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", v.FieldByName(QStringLiteral("CAI_DATA")).asDate()},
                               {"VEN", v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        const QString obs = ds->FieldByName(QStringLiteral("VDE_OBSGERAL")).asString();
        // A note made only of blanks counts as none, so no heading is printed over an empty block.
        if (!obs.trimmed().isEmpty()) {
            l << tracos << Untfuncoes::AcertaTexto(QStringLiteral("OBSERVACAO GERAL DO PEDIDO"), QLatin1Char('C'), W) << tracos;
            // FinalizarVenda stores the note's lines joined by line feeds; splitting on the same
            // character restores them, blank lines in between included.
            l << obs.split(QLatin1Char('\n'));
        }
    }
    l << QString();
    return l;
}

// Prints the sheet either on the ordinary printer or, with pb_RelGere, as a management report on
// the fiscal printer. Every exit returns true, including no open sale, no selected printer and an
// operator who gives up, so the result does not tell whether paper came out.
bool TmdDelivery::ImprimirDadosPedido(int pi_CodEntr, bool pb_ExibDadoEntr, bool pb_RelGere)
{
    const ClientDataSet &v = MDVenda->cdsVenda;
    // This test comes before the input lock, so leaving here has nothing to release.
    if (!v.Active() || v.IsEmpty())
        return true;
    // Keyboard and mouse wait while the sheet is built and printed (free again before a question
    // and at the end).
    MDInput->BloquearTecladoMouse();
    // The destructor unlocks the input on every way out, so the early returns below need no unlock
    // of their own.
    struct Liberar
    {
        ~Liberar() { MDInput->DesbloquearTecladoMouse(); }
    } liberar;
    const int ecf = MDIdentity->iECF;
    const bool nota = MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT;
    // The fiscal printer is asked for its own width; the ordinary printer's sheet is laid out for
    // 48 columns.
    const int colunas = pb_RelGere ? Untecf::QuantidadeColunas(ecf) : 48;
    // The lines are built once, before the retry loop, so every attempt prints the same text
    // without querying again.
    const QStringList linhas = LinhasDadosPedido(pi_CodEntr, pb_ExibDadoEntr, colunas, nota, Untecf::QuantidadeColunas(ecf));
    if (!pb_RelGere) {
        tImpressora imp;
        Untfuncoes::DadosImpressora(99, imp);
        // Having no printer selected is not treated as an error: the sheet is skipped without a
        // message.
        if (!imp.ImpressoraSelecionada)
            return true;
        ArquivoImpressao F;
        if (!Untfuncoes::AbrirImpressaoPerfil(F, imp, true))
            return true; // the job that could not open was told
        // Each line on its own, the paper fed past the tear bar, then the cut.
        int linha = 0;
        for (const QString &l : linhas)
            Untfuncoes::Say(linha + 1, 0, linha, F, l);
        // An AjusteBobina of 3 feeds three blank lines, and 0 feeds none. The feed must precede
        // the cut, or the blade would fall across the last lines of text.
        for (int i = 0; i < imp.AjusteBobina; ++i)
            Untfuncoes::Say(linha + 1, 0, linha, F, QString());
        if (!imp.CMDGuilhotina.isEmpty())
            Untfuncoes::Say(linha + 1, 0, linha, F, imp.CMDGuilhotina);
        Untfuncoes::FecharImpressao(F);
        return true;
    }
    // Each turn is a whole attempt: open the report, send all the lines, close it. A failure
    // halfway starts again from the first line, and the loop ends only on success or when the
    // operator declines.
    for (;;) {
        bool impresso = Untecf::AbrirRelGerencialMFD(ecf, QStringLiteral("DADOS PEDIDO"), QStringLiteral("RG"));
        if (impresso) {
            // The assignment inside the condition is intended: the first refused line leaves
            // impresso false, which stops the sending and leads to the question below. The report
            // is closed even then, and the result of closing does not affect impresso.
            for (const QString &l : linhas)
                if (!(impresso = Untecf::ImprTextoRelGerencial(ecf, Untfuncoes::AcertaTexto(l, QLatin1Char('E'), colunas))))
                    break;
            (void)Untecf::FuncFecharCupomNFV(ecf, QStringLiteral("RG"));
        }
        if (impresso)
            return true;
        // The operator needs the keyboard and mouse to answer the question.
        MDInput->DesbloquearTecladoMouse();
        if (!Untfuncoes::Confirmar(QStringLiteral("Problema de impressão. Deseja tentar novamente?")))
            return true;
        MDInput->BloquearTecladoMouse();
        // Before the next attempt the printer is cleared of what the failed one may have left: an
        // open fiscal coupon is cancelled, otherwise the report is closed.
        if (Untecf::CupomFiscalAberto(ecf))
            (void)Untecf::CancelarCupom(ecf, true, QStringLiteral("0"), false, true);
        else
            (void)Untecf::FuncFecharCupomNFV(ecf, QStringLiteral("RG"));
    }
}

// Writes a one-line status file for one order and returns true only once that file is confirmed
// under its final name. Each failure is logged; a name that already exists is logged without a
// message to the operator.
bool TmdDelivery::GeraArquCallCentStatPedi(int ps_Status, qint64 pi_NumPedi, bool pb_ZuntFood)
{
    QString pasta = MDSettings->LerConfiguracao(QStringLiteral("CFG_CALLPATHRESP")).trimmed();
    pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A configured folder that does not exist is not created. The file then goes to the program's
    // own CALL CENTER folder, which is created when needed, and the operator is told where that
    // is.
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
        pasta = Pastas::gravacao(*MDIdentity, QStringLiteral("CALL CENTER"));
        if (!QDir().mkpath(pasta)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu um erro: \r") + QStringLiteral("a pasta %1 não pôde ser criada.").arg(pasta));
            MDLogs->GravarLogPDVTXT(QStringLiteral("CALLCENTER"),
                                    QStringLiteral("Geração do arquivo de Status do Pedido Call-Center: pasta não criada: ") + pasta);
            return false;
        }
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo de retorno gerado na pasta \r") + pasta);
    }
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    // The database server's clock is used, so file names from different terminals follow the same
    // time.
    const QDateTime agora = MDDatabase->DataHoraServidor();
    // Order 123 with status 1 and pb_ZuntFood false gives "123|1|||N|". The empty fields keep
    // their separators, so the last mark stays in its position.
    const QByteArray linha = (QString::number(pi_NumPedi) + QLatin1Char('|') + QString::number(ps_Status) + QStringLiteral("|||")
                              + (pb_ZuntFood ? QStringLiteral("S|") : QStringLiteral("N|")))
                                 .toLatin1();
    // The name joins the order number with the date and the time to the second, so two reports on
    // one order within the same second get the same name.
    const QString nome = pasta + QStringLiteral("sts") + QString::number(pi_NumPedi) + QLatin1Char('_')
                         + agora.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('_') + agora.toString(QStringLiteral("HHmmss"))
                         + QStringLiteral(".ped");
    // Written whole under its final name: the call centre never picks up half a file, and two
    // terminals reporting at once never write over each other. A file of the same order and second
    // is never replaced.
    ArquivoAtomico arq(nome);
    QString erro;
    // A failed opening has two outcomes. If the name already exists, the earlier file stands and
    // the method leaves here; any other cause falls through to the message below, as does a failed
    // write or confirmation, with erro holding the reason.
    if (!arq.abrir(erro, true)) {
        if (QFile::exists(nome)) {
            MDLogs->GravarLogTXT(QStringLiteral("Falha ao mover o arquivo statuspedido.txt para o destino."));
            return false;
        }
    } else if (arq.escrever(linha, erro) && arq.confirmar(erro)) {
        return true;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu um erro: \r") + erro);
    MDLogs->GravarLogPDVTXT(QStringLiteral("CALLCENTER"), QStringLiteral("Geração do arquivo de Status do Pedido Call-Center: ") + erro);
    return false;
}

// Sends the status by file only for orders that came from the call centre, under layout 0. An
// order that is not found, or a query that fails, ends it quietly.
void TmdDelivery::ValiEnviStatCallCent(int ps_Status, const QDate &pd_CaiData, int pi_NumPedi)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VD.APP_CODIGO, VD.VDE_PREPEDIDO, VD.VEN_CONTROLE FROM VENDADELIVERY VD WHERE VD.LOJ_CODIGO = :LOJ "
                                             "AND VD.CAI_DATA = :DATA AND VD.VDE_NUMPEDIDO = :NUM"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", pd_CaiData}, {"NUM", pi_NumPedi}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return;
    if (!ds->FieldByName(QStringLiteral("APP_CODIGO")).isNull())
        return; // the online platform learns its orders' status by its own channel
    const QString prePedido = ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed();
    if (prePedido.isEmpty())
        return; // taken at the store
    // The setting is compared as text, so an empty one does not pass for layout 0. The number
    // reported is the call centre's own, from VDE_PREPEDIDO, not pi_NumPedi.
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_CALLTIPOLAYOUT")).trimmed() == QLatin1String("0"))
        (void)GeraArquCallCentStatPedi(ps_Status, prePedido.toLongLong(), false); // a failure was told and logged
}

// Answers through the RetornoCallCenter hook for layouts 2 and 3; layout 0 belongs to
// ValiEnviStatCallCent. Nothing is sent when the hook is not set. The status and settings tests
// come first, so the order is queried only when an answer may be due.
void TmdDelivery::ResponderCallCenter(int ps_Status, const QDate &pd_CaiData, int pi_NumPedi)
{
    if (ps_Status != 3 && ps_Status != 4)
        return;
    if (!ativa("CFG_CALLCENTER"))
        return;
    const int layout = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT")));
    if (layout != 2 && layout != 3)
        return;
    // A settled order answers the console only while the online platform is off (its orders
    // answer through the platform).
    if (layout == 3 && ps_Status == 4 && ativa("CFG_ZUNTFOODAPP"))
        return;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VD.APP_CODIGO, VD.VDE_PREPEDIDO, VD.VEN_CONTROLE FROM VENDADELIVERY VD WHERE VD.LOJ_CODIGO = :LOJ "
                                             "AND VD.CAI_DATA = :DATA AND VD.VDE_NUMPEDIDO = :NUM"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", pd_CaiData}, {"NUM", pi_NumPedi}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return;
    if (ds->FieldByName(QStringLiteral("APP_CODIGO")).asInteger() != 0)
        return; // an online-platform order
    // Only layout 2 requires a call-centre number. An empty or non-numeric text converts to 0 and
    // so counts as a store order.
    if (layout == 2 && ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed().toLongLong() <= 0)
        return; // taken at the store
    // The text-file call centre's answer: 0 dispatched (with the courier), 1 closed (with the
    // server's time); the console's: 7 dispatched, 5 delivered and settled.
    if (auto &g = Ganchos::instancia().RetornoCallCenter)
        g(layout == 2 ? (ps_Status == 3 ? 0 : 1) : (ps_Status == 3 ? 7 : 5), pd_CaiData,
          int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()), {});
}
