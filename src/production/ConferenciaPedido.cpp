/*
 * Prints the checking ticket of a delivery order. LerConferencia gathers the sale, customer,
 * cheques and unsent items into one DadosConferencia, TextoConferencia turns it into plain lines
 * without touching the database or a device, and ImprimirConferencia sends those lines, copy by
 * copy, to the fiscal printer's management report or to the printer set up for report 83.
 * ImprimirConferenciaJournal wraps the same run with a stage record written before the paper moves
 * and removed afterwards, so it needs the journal to accept the record first. Nothing here marks
 * an item as sent. The text is built once per run, so the copies are identical.
 */
#include "production/ConferenciaPedido.h"
#include "production/ImprimirDepto.h"

#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QDir>
#include <QThread>

namespace Producao {

namespace {

// The report number DadosImpressora is asked for; it decides which printer, port and commands the
// ticket gets.
constexpr int RelatorioConferencia = 83;
// Characters that fit a line in expanded type. The title is padded to it, the additional
// information is cut at it and the items are laid out within it.
constexpr int LarguraExpandida = 24;

// The literals here are already written without accents, so this is needed for the text that comes
// from the data: names, addresses, notes.
QString semAcento(const QString &t) { return Untfuncoes::TiraAcentoAnsi(t); }

// Only an "S" counts as yes, in either case and with blanks around it; an empty or different value
// is a no.
bool conferenciaSim(const SqlValue &v) { return v.asString().trimmed().toUpper() == QLatin1String("S"); }

// Pieces of `largura` characters, one a line.
void emPedacos(QStringList &out, const QString &texto, int largura)
{
    // An empty text adds no line, not even a blank one.
    if (texto.isEmpty())
        return;
    // Cuts by position, not at words: 100 characters at width 48 give lines of 48, 48 and 4. The
    // width must be above zero or the loop would never advance; the callers pass 40 or 48.
    for (qsizetype i = 0; i < texto.size(); i += largura)
        out << texto.mid(i, largura);
}

// Two decimals in a column of 12, so 8.5 becomes "8.50" after eight blanks and the amounts line up
// at the right. A longer amount is not cut; it widens the line.
QString valorConferencia(Currency v) { return v.toString(2).rightJustified(12, QLatin1Char(' ')); }

} // namespace

// Builds the whole ticket from top to bottom as a list of lines. `arquivo` asks for text without
// printer commands, as the management report needs; `largura` is the paper's normal width in
// characters. Absent data drops its line in most places, so the ticket's length varies with the
// sale.
QStringList TextoConferencia(const DadosConferencia &d, const OpcoesConferencia &o, const PerfilTicket &perfil, int largura, bool arquivo)
{
    // Without commands both strings are empty, and every place below that adds them then adds
    // nothing, so one layout serves both outputs.
    const QString aExp = arquivo ? QString() : perfil.aExpandido;
    const QString dExp = arquivo ? QString() : perfil.dExpandido;
    // On a profile that expands line by line, the command has to open each line again. Lines
    // written through `linha` get it; those put straight into `out`, such as dashes, totals and
    // the cut pieces, do not.
    const QString prefixo = perfil.expandLinha && !arquivo ? aExp : QString();
    const QString tracos(largura, QLatin1Char('-'));
    QStringList out;
    auto linha = [&](const QString &t) { out << prefixo + t; };
    // A customer or cheque line: whole on the short ticket, in pieces of the width on the full one.
    auto campo = [&](const QString &rotulo, const QString &valor) {
        // The test is on the value alone: a label with nothing after it is never printed. Callers
        // that glue a separator into the value must therefore check the parts themselves.
        if (valor.trimmed().isEmpty())
            return;
        const QString t = semAcento(rotulo + valor.trimmed());
        if (o.Completo)
            emPedacos(out, t, largura);
        else
            linha(t);
    };

    // Title and identification.
    out << aExp + Untfuncoes::PadC(QStringLiteral("CONFERENCIA DELIVERY"), arquivo ? largura : LarguraExpandida) + dExp;
    out << tracos;
    const QString prePedido = d.VDE_PREPEDIDO.trimmed();
    if (!prePedido.isEmpty())
        linha(aExp + QStringLiteral("CALL-CENTER: ") + (o.Completo ? d.VDE_PREPEDIDOIMPRESSAO.trimmed() : prePedido));
    // The short ticket of an order that came with an app code shows the pre-order number instead
    // of the store's own: with APP_CODIGO 3, pre-order "A123" and order 57 it prints A123. The
    // full ticket keeps 57. It is used only in the plain identification below, when there is
    // neither a call number nor additional information.
    const QString numero = (!o.Completo && d.APP_CODIGO >= 1 && !prePedido.isEmpty()) ? prePedido : QString::number(d.VDE_NUMPEDIDO);
    QString rodape;
    const QString adicional = d.VEN_INFADICIONAL.trimmed();
    // One headline is chosen, in this order: the call number, the additional information, then the
    // label with the order number. When one of the first two wins, the order number moves to
    // `rodape` and is printed at the very end, so it is not lost from the ticket.
    if (d.OIM_CONTROLE >= 1) {
        linha(aExp + QStringLiteral("SENHA: %1").arg(d.OIM_CONTROLE) + dExp);
        rodape = d.Rotulo + QString::number(d.VDE_NUMPEDIDO);
    } else if (adicional.isEmpty()) {
        linha(aExp + d.Rotulo + numero + dExp);
    } else {
        // Cut to the expanded width so that the headline stays on one line.
        linha(aExp + semAcento(adicional).left(LarguraExpandida) + dExp);
        rodape = d.Rotulo + QString::number(d.VDE_NUMPEDIDO);
    }
    if (!d.Documento.isEmpty())
        linha(d.Documento);
    linha(QStringLiteral("PDV: %1 Data: %2 Hora: %3")
              .arg(d.PDV_CODIGO, 2, 10, QLatin1Char('0'))
              .arg(d.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")), d.Hora.toString(QStringLiteral("hh:mm:ss"))));
    if (o.PrePedido) {
        linha(QStringLiteral("Pedido - Data: ") + d.VDE_PPREPEDIDODATA.trimmed() + QStringLiteral(" Hora: ") + d.VDE_PREPEDIDOHORA.trimmed());
        // Previsao stays invalid when the pre-order's moment could not be read or no time is
        // configured; the line is then left out.
        if (d.Previsao.isValid())
            linha(QStringLiteral("Previsao Ent. - Data: ") + d.Previsao.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" Hora: ")
                  + d.Previsao.time().toString(QStringLiteral("hh:mm")));
        if (o.Completo) {
            if (d.VDE_NUMVEICULOADIC > 0)
                linha(QStringLiteral("*** Veiculos Adicionais: %1").arg(d.VDE_NUMVEICULOADIC));
            if (!d.Origem.trimmed().isEmpty())
                emPedacos(out, semAcento(QStringLiteral("Origem Pedido: ") + d.Origem.trimmed()), largura);
        }
        // The note gets a single line. Line breaks and repeated blanks are folded by simplified(),
        // then the label and text together are cut to the width: the label takes 13 characters, so
        // 48 columns leave 35 for the note and 40 leave 27. The line is printed even when the note
        // is empty.
        linha(semAcento(QStringLiteral("Observacoes: ") + d.VDE_OBSGERAL.left(160).simplified()).left(largura));
    }
    out << tracos;
    if (!d.PreVendas.isEmpty()) {
        QStringList pv;
        // Padded to five characters so that short numbers keep the same spacing between the
        // slashes.
        for (const QString &p : d.PreVendas)
            pv << p.leftJustified(5, QLatin1Char(' '));
        linha(QStringLiteral("PRE-VENDA: ") + pv.join(QStringLiteral("  /  ")));
    }

    // The customer.
    if (!d.CLI_FONE.trimmed().isEmpty())
        linha(QStringLiteral("Fone: ") + d.CLI_FONE.trimmed());
    campo(QStringLiteral("Nome: "), d.CLI_NOME);
    // With sector "B" and reference "12" this reads "Coordenada: (B) 12"; without a sector the
    // brackets go too. It does not pass through `campo`, so a store that works by area gets the
    // line even when both are blank.
    if (d.AreaAtuacao)
        linha(semAcento(QStringLiteral("Coordenada: ") + (d.LGR_SETOR.trimmed().isEmpty() ? QString() : QLatin1Char('(') + d.LGR_SETOR.trimmed() + QStringLiteral(") "))
                        + d.CLI_REFERENCIA.trimmed()));
    if (o.Completo) {
        campo(QStringLiteral("End: "), (d.CLI_ENDERECO.trimmed() + QLatin1Char(' ') + d.CLI_ENDNUM.trimmed()).trimmed());
        campo(QStringLiteral("Tipo Complemento: "), d.CLI_TIPOCOMPL);
        campo(QStringLiteral("Complemento: "), d.CLI_COMPL);
    } else {
        // The short ticket puts street, number and complement on one line. Joining only the filled
        // parts avoids double blanks: "Rua A", no number and "Apto 2" give "Rua A Apto 2".
        QStringList end;
        for (const QString &p : {d.CLI_ENDERECO, d.CLI_ENDNUM, d.CLI_COMPL})
            if (!p.trimmed().isEmpty())
                end << p.trimmed();
        campo(QStringLiteral("End: "), end.join(QLatin1Char(' ')));
    }
    campo(QStringLiteral("Bairro: "), d.CLI_BAIRRO);
    // Checked here because the value always contains " - ", which `campo` would take as filled and
    // print for a customer without a city.
    if (!d.CID_NOME.trimmed().isEmpty())
        campo(QStringLiteral("Cidade: "), d.CID_NOME.trimmed() + QStringLiteral(" - ") + d.CID_UF.trimmed());
    campo(QStringLiteral("Cep: "), d.CLI_CEP);
    campo(QStringLiteral("Ref: "), d.CLI_REFERENCIA);
    if (o.Completo) {
        // Each part carries its own label, so the joined line goes to `campo` with an empty one;
        // if neither part is filled the join is empty and the line disappears. The set, floor and
        // block below work the same way.
        QStringList quadra;
        if (!d.CLI_NUMQUADRANTE.trimmed().isEmpty())
            quadra << QStringLiteral("Num. Quadra: ") + d.CLI_NUMQUADRANTE.trimmed();
        if (!d.CLI_LETRAQUADRANTE.trimmed().isEmpty())
            quadra << QStringLiteral("Letra Quadra: ") + d.CLI_LETRAQUADRANTE.trimmed();
        campo(QString(), quadra.join(QStringLiteral("   ")));
        campo(QStringLiteral("Quadra Direita: "), d.CLI_QUADRADIREITA);
        campo(QStringLiteral("Quadra Esquerda: "), d.CLI_QUADRAESQUERDA);
        campo(QStringLiteral("Nome Edificio: "), d.CLI_NOMEEDIFICIO);
        campo(QStringLiteral("Nome Estabelecimento: "), d.CLI_NOMEESTABELEC);
        campo(QStringLiteral("Portaria: "), d.CLI_PORTARIA);
        campo(QStringLiteral("Segmento: "), d.CLI_SEGMENTO);
        QStringList predio;
        if (!d.CLI_CONJUNTO.trimmed().isEmpty())
            predio << QStringLiteral("Conjunto: ") + d.CLI_CONJUNTO.trimmed();
        if (!d.CLI_ANDAR.trimmed().isEmpty())
            predio << QStringLiteral("Andar: ") + d.CLI_ANDAR.trimmed();
        if (!d.CLI_BLOCO.trimmed().isEmpty())
            predio << QStringLiteral("Bloco: ") + d.CLI_BLOCO.trimmed();
        campo(QString(), predio.join(QStringLiteral("   ")));
        campo(QStringLiteral("Depto/Setor: "), d.CLI_DEPTO);
        // Always has a value, so each full ticket prints it; a customer that was not found shows
        // as "Nao".
        campo(QString(), d.CLI_FUNCIONARIO ? QStringLiteral("Funcionario: Sim ") : QStringLiteral("Funcionario: Nao "));
        if (!d.Cheques.empty()) {
            out << tracos << Untfuncoes::PadC(QStringLiteral("CHEQUES"), largura);
            for (const ChequeConferencia &c : d.Cheques) {
                // A blank line sets each cheque apart from the heading or from the cheque before
                // it.
                out << QString();
                campo(QStringLiteral("Numero do cheque: "), c.CHQ_NUMERO);
                // Tested before the dash is added; otherwise a cheque without a branch would print
                // "Agencia: -". The account below is guarded for the same reason.
                if (!c.CHQ_AGENCIA.trimmed().isEmpty())
                    campo(QStringLiteral("Agencia: "), c.CHQ_AGENCIA.trimmed() + QLatin1Char('-') + c.CHQ_AGENCIADV.trimmed());
                if (!c.CHQ_CONTA.trimmed().isEmpty())
                    campo(QStringLiteral("Conta: "), c.CHQ_CONTA.trimmed() + QLatin1Char('-') + c.CHQ_CONTADV.trimmed());
                campo(QStringLiteral("Numero da Compensacao: "), c.CHQ_COMP);
                campo(QStringLiteral("Data: "), c.CHQ_DATA);
                campo(QStringLiteral("Cidade: "), c.CID_NOME);
                campo(QStringLiteral("Correntista: "), c.CHQ_CORRENTISTA);
                campo(QStringLiteral("CPF/CNPJ: "), c.CHQ_CPFCNPJ);
            }
        }
    }
    out << tracos << QStringLiteral("QT PRODUTO") << tracos;

    // The items, laid out as on the kitchen tickets: 24 characters on an expanded printer.
    out << LinhasItensTicket(perfil, d.Itens, prefixo, aExp.isEmpty() ? largura : LarguraExpandida);

    if (d.Totais) {
        auto total = [&](const QString &rotulo, Currency v) {
            // Label 25, "R$" 2 and amount 12 make 39 characters, which fit the 40-column paper and
            // are pushed to the right edge on either width.
            out << (rotulo.leftJustified(25, QLatin1Char(' ')) + QStringLiteral("R$") + valorConferencia(v)).rightJustified(largura, QLatin1Char(' '));
        };
        out << tracos;
        // Fee and discount are netted into one line. A fee of 8.00 with a discount of 3.00 prints
        // "(+) TX. ENTREGA" 5.00; the reverse prints "(-) DESCONTO" 5.00. When they are equal, or
        // both zero, there is nothing between subtotal and total, so the block is skipped.
        if ((d.TaxaEntrega > Currency() || d.Desconto > Currency()) && d.TaxaEntrega != d.Desconto) {
            total(QStringLiteral("SUBTOTAL"), d.Subtotal);
            if (d.TaxaEntrega > d.Desconto)
                total(QStringLiteral("(+) TX. ENTREGA"), d.TaxaEntrega - d.Desconto);
            else
                total(QStringLiteral("(-) DESCONTO"), d.Desconto - d.TaxaEntrega);
            // Fourteen dashes cover exactly "R$" and the 12 characters of the amount above.
            out << QString(14, QLatin1Char('-')).rightJustified(largura, QLatin1Char(' '));
        }
        total(QStringLiteral("TOTAL"), d.Total);
        total(QStringLiteral("TOTAL PAGO"), d.Pago);
        if (d.Troco > Currency())
            total(QStringLiteral("TROCO"), d.Troco);
    }

    // The end: the trailing identification, then the paper's feed and the cutter.
    out << dExp + rodape;
    if (!arquivo) {
        // The feed is ajusteBobina lines; on a thermal printer the last one carries a dot instead
        // of being blank. With 3 that is two blank lines and a dot; with 0 there is no feed at
        // all.
        for (int a = 0; a < perfil.ajusteBobina; ++a)
            out << (perfil.termica && a == perfil.ajusteBobina - 1 ? QStringLiteral(".") : QString());
        if (!perfil.guilhotina.isEmpty())
            out << perfil.guilhotina << QStringLiteral(".");
    }
    return out;
}

// Fills `d` for one sale. It returns false when the sale's row or its unsent items cannot be read;
// the look-ups in between (document, pre-sales, customer, cheques, times) just leave their fields
// empty, and the ticket prints without those lines. After a false, `d` may be untouched or half
// filled and must not be printed.
bool LerConferencia(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, const OpcoesConferencia &o, DadosConferencia &d)
{
    const TMDIdentity &id = MDIdentity(m);
    TMDDatabase &db = MDDatabase(m);
    // The sale's key, shared by the queries that need exactly these three parameters.
    const SqlParams chave{{"LOJ", id.iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}};
    DataSetPtr ds;
    // VENDADELIVERY is an inner join, so a sale without a delivery row counts as not found. The
    // call-centre origin is a left join: an order without one must still be read.
    if (db.Consultar(QStringLiteral("SELECT V.VEN_TIPOVENDA, V.VEN_TIPOVENDASITE, V.PDV_CODIGO, V.VEN_INFADICIONAL, V.VEN_VLRBRUTO, V.VEN_VLRDESCTO, "
                                    "V.VEN_VLRTOTAL, V.VEN_VLRPAGO, V.VEN_TROCO, VD.VDE_NUMPEDIDO, VD.VDE_PREPEDIDO, VD.VDE_PREPEDIDOIMPRESSAO, "
                                    "VD.APP_CODIGO, VD.OIM_CONTROLE, VD.VDE_PPREPEDIDODATA, VD.VDE_PREPEDIDOHORA, VD.VDE_NUMVEICULOADIC, VD.OCC_CODIGO, "
                                    "VD.VDE_OBSGERAL, VD.VDE_VLRTXENTR, VD.CLI_CODIGO, O.OCC_DESCRICAO FROM VENDA V JOIN VENDADELIVERY VD ON "
                                    "VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE LEFT JOIN "
                                    "CADORIGEMCALLCENTER O ON O.LOJ_CODIGO = V.LOJ_CODIGO AND O.OCC_CODIGO = VD.OCC_CODIGO WHERE V.LOJ_CODIGO = :LOJ AND "
                                    "V.CAI_DATA = :DATA AND V.VEN_CONTROLE = :VEN"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    auto f = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    TMDSettings &cfg = MDSettings(m);
    auto ativa = [&cfg](const char *c) { return cfg.LerConfiguracao(QString::fromLatin1(c)).trimmed().toUpper() == QLatin1String("S"); };
    // Cleared before filling, since the lists below are appended to and a reused `d` would keep
    // the earlier sale's rows.
    d = DadosConferencia{};
    d.VEN_TIPOVENDA = int(f("VEN_TIPOVENDA").asInteger());
    d.PDV_CODIGO = int(f("PDV_CODIGO").asInteger());
    d.CAI_DATA = CAI_DATA;
    // The moment of reading, not of the sale: the same order printed again later shows another
    // time.
    d.Hora = QTime::currentTime();
    d.Rotulo = Untfuncoes::TiraAcento(Untfuncoes::ObterNomeTipoVendaSite(int(f("VEN_TIPOVENDASITE").asInteger()), d.VEN_TIPOVENDA, 0));
    d.VDE_NUMPEDIDO = int(f("VDE_NUMPEDIDO").asInteger());
    d.VDE_PREPEDIDO = f("VDE_PREPEDIDO").asString();
    d.VDE_PREPEDIDOIMPRESSAO = f("VDE_PREPEDIDOIMPRESSAO").asString();
    d.APP_CODIGO = int(f("APP_CODIGO").asInteger());
    d.OIM_CONTROLE = int(f("OIM_CONTROLE").asInteger());
    d.VEN_INFADICIONAL = f("VEN_INFADICIONAL").asString();
    d.VDE_PPREPEDIDODATA = f("VDE_PPREPEDIDODATA").asString();
    d.VDE_PREPEDIDOHORA = f("VDE_PREPEDIDOHORA").asString();
    d.VDE_NUMVEICULOADIC = int(f("VDE_NUMVEICULOADIC").asInteger());
    d.Origem = int(f("OCC_CODIGO").asInteger()) > 0 ? f("OCC_DESCRICAO").asString() : QString();
    d.VDE_OBSGERAL = f("VDE_OBSGERAL").asString();
    d.AreaAtuacao = ativa("CFG_DELTRABAREAATUACAO");
    const int cliente = int(f("CLI_CODIGO").asInteger());
    const Currency taxa = f("VDE_VLRTXENTR").asCurrency();
    const Currency bruto = f("VEN_VLRBRUTO").asCurrency();
    d.Desconto = f("VEN_VLRDESCTO").asCurrency();
    d.Total = f("VEN_VLRTOTAL").asCurrency();
    d.Pago = f("VEN_VLRPAGO").asCurrency();
    d.Troco = f("VEN_TROCO").asCurrency();

    // The expected delivery of a pre-order: its moment plus the production and delivery times.
    if (o.PrePedido) {
        // Date and time are kept as text in the sale. Only the first five characters of the time
        // are parsed, so "18:30:00" is read as 18:30.
        const QDate dia = QDate::fromString(d.VDE_PPREPEDIDODATA.trimmed(), QStringLiteral("dd/MM/yyyy"));
        const QTime hora = QTime::fromString(d.VDE_PREPEDIDOHORA.trimmed().left(5), QStringLiteral("hh:mm"));
        const QString producao = cfg.LerConfiguracao(QStringLiteral("CFG_DELTEMPOPRODUCAO")).trimmed();
        const QString entrega = cfg.LerConfiguracao(QStringLiteral("CFG_DELTEMPOENTREGA")).trimmed();
        // One configured time is enough; with neither, no delivery time is promised.
        if (dia.isValid() && hora.isValid() && (!producao.isEmpty() || !entrega.isEmpty())) {
            qint64 minutos = 0;
            // The settings hold codes of CADTEMPODELIVERY, not minutes. A code that is blank or
            // not found adds nothing to the sum.
            for (const QString &codigo : {producao, entrega}) {
                if (codigo.isEmpty())
                    continue;
                DataSetPtr t;
                if (db.Consultar(QStringLiteral("SELECT TVD_TEMPO FROM CADTEMPODELIVERY WHERE LOJ_CODIGO = :LOJ AND TVD_CODIGO = :TVD"), t,
                                 TMDDatabase::ibtAuxiliar, {{"LOJ", id.iLojaPadrao}, {"TVD", codigo.toInt()}})
                        == TMDDatabase::rsOk
                    && !t->IsEmpty())
                    minutos += t->FieldByName(QStringLiteral("TVD_TEMPO")).asInteger();
            }
            // Counted on date and time together so that midnight is crossed properly: 23:30 plus
            // 20 and 40 minutes is 00:30 of the next day.
            d.Previsao = QDateTime(dia, hora).addSecs(minutos * 60);
        }
    }

    // The electronic document of the sale, on a terminal that issues them.
    if (id.gb_PDVTrabNotaFiscCons && id.gb_NFCSAT) {
        // Model 59 is labelled CF-e and any other model NFC-e. A sale with no document row leaves
        // Documento empty, and TextoConferencia then omits the line.
        DataSetPtr n;
        if (db.Consultar(QStringLiteral("SELECT FIRST 1 VNE_NUMERO, VNE_MODELODOC FROM VENDANFE WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                        "VEN_CONTROLE = :VEN"),
                         n, TMDDatabase::ibtAuxiliar, chave)
                == TMDDatabase::rsOk
            && !n->IsEmpty())
            d.Documento = (n->FieldByName(QStringLiteral("VNE_MODELODOC")).asString().trimmed() == QLatin1String("59") ? QStringLiteral("CF-e: ")
                                                                                                                   : QStringLiteral("NFC-e: "))
                          + n->FieldByName(QStringLiteral("VNE_NUMERO")).asString().trimmed();
    }

    DataSetPtr pv;
    if (db.Consultar(QStringLiteral("SELECT PRV_CTRLALEAT FROM VENDAIMPPREVENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN "
                                    "AND PRV_CONTROLE > 0 ORDER BY PRV_CONTROLE"),
                     pv, TMDDatabase::ibtAuxiliar, chave)
        == TMDDatabase::rsOk)
        for (pv->First(); !pv->Eof(); pv->Next())
            d.PreVendas << pv->FieldByName(QStringLiteral("PRV_CTRLALEAT")).asString().trimmed();

    // The customer, with the street's postal code when the customer has none.
    DataSetPtr c;
    // The two fallbacks run in opposite directions. For the street, the register of streets wins
    // and the customer's own address is used only when there is no registered name; for the postal
    // code, the customer's wins and the street's fills in when it is null or blank.
    if (db.Consultar(QStringLiteral("SELECT C.CLI_FONE, C.CLI_NOME, L.LGR_SETOR, COALESCE(L.LGR_LOGRADOURO, C.CLI_ENDERECO) AS CLI_ENDERECO, "
                                    "C.CLI_ENDNUM, C.CLI_COMPL, C.CLI_TIPOCOMPL, C.CLI_BAIRRO, I.CID_NOME, I.CID_UF, "
                                    "COALESCE(NULLIF(TRIM(C.CLI_CEP), ''), L.LGR_CEP) AS CLI_CEP, C.CLI_REFERENCIA, C.CLI_NUMQUADRANTE, "
                                    "C.CLI_LETRAQUADRANTE, C.CLI_QUADRADIREITA, C.CLI_QUADRAESQUERDA, C.CLI_NOMEEDIFICIO, C.CLI_NOMEESTABELEC, "
                                    "C.CLI_PORTARIA, C.CLI_SEGMENTO, C.CLI_CONJUNTO, C.CLI_ANDAR, C.CLI_BLOCO, C.CLI_DEPTO, C.CLI_FUNCIONARIO "
                                    "FROM CADCLIENTE C LEFT JOIN CADLOGRADOURO L ON L.LOJ_CODIGO = C.LOJ_CODIGO AND L.LGR_CODIGO = C.LGR_CODIGO "
                                    "LEFT JOIN CADCIDADE I ON I.CID_CODIGO = C.CID_CODIGO WHERE C.LOJ_CODIGO = :LOJ AND C.CLI_CODIGO = :CLI"),
                     c, TMDDatabase::ibtAuxiliar, {{"LOJ", id.iLojaPadrao}, {"CLI", cliente}})
            == TMDDatabase::rsOk
        && !c->IsEmpty()) {
        auto t = [&c](const char *n) { return c->FieldByName(QString::fromLatin1(n)).asString().trimmed(); };
        d.CLI_FONE = t("CLI_FONE");
        d.CLI_NOME = t("CLI_NOME");
        d.LGR_SETOR = t("LGR_SETOR");
        d.CLI_ENDERECO = t("CLI_ENDERECO");
        d.CLI_ENDNUM = t("CLI_ENDNUM");
        d.CLI_COMPL = t("CLI_COMPL");
        d.CLI_TIPOCOMPL = t("CLI_TIPOCOMPL");
        d.CLI_BAIRRO = t("CLI_BAIRRO");
        d.CID_NOME = t("CID_NOME");
        d.CID_UF = t("CID_UF");
        d.CLI_CEP = t("CLI_CEP");
        d.CLI_REFERENCIA = t("CLI_REFERENCIA");
        d.CLI_NUMQUADRANTE = t("CLI_NUMQUADRANTE");
        d.CLI_LETRAQUADRANTE = t("CLI_LETRAQUADRANTE");
        d.CLI_QUADRADIREITA = t("CLI_QUADRADIREITA");
        d.CLI_QUADRAESQUERDA = t("CLI_QUADRAESQUERDA");
        d.CLI_NOMEEDIFICIO = t("CLI_NOMEEDIFICIO");
        d.CLI_NOMEESTABELEC = t("CLI_NOMEESTABELEC");
        d.CLI_PORTARIA = t("CLI_PORTARIA");
        d.CLI_SEGMENTO = t("CLI_SEGMENTO");
        d.CLI_CONJUNTO = t("CLI_CONJUNTO");
        d.CLI_ANDAR = t("CLI_ANDAR");
        d.CLI_BLOCO = t("CLI_BLOCO");
        d.CLI_DEPTO = t("CLI_DEPTO");
        d.CLI_FUNCIONARIO = conferenciaSim(c->FieldByName(QStringLiteral("CLI_FUNCIONARIO")));
    }

    // Cheques appear only on the full ticket, so the short one saves the query.
    if (o.Completo) {
        DataSetPtr q;
        if (db.Consultar(QStringLiteral("SELECT CHQ_NUMERO, CHQ_AGENCIA, CHQ_AGENCIADV, CHQ_CONTA, CHQ_CONTADV, CHQ_COMP, CHQ_DATA, CHQ_CIDADE, "
                                        "CHQ_CORRENTISTA, CHQ_CPFCNPJ FROM VENDAFINALCHEQUE WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                        "VEN_CONTROLE = :VEN"),
                         q, TMDDatabase::ibtAuxiliar, chave)
            == TMDDatabase::rsOk)
            for (q->First(); !q->Eof(); q->Next()) {
                auto t = [&q](const char *n) { return q->FieldByName(QString::fromLatin1(n)).asString().trimmed(); };
                // An invalid date becomes an empty text, which makes the date line drop out of the
                // ticket.
                const QDate dataCheque = q->FieldByName(QStringLiteral("CHQ_DATA")).asDate();
                d.Cheques.push_back({t("CHQ_NUMERO"), t("CHQ_AGENCIA"), t("CHQ_AGENCIADV"), t("CHQ_CONTA"), t("CHQ_CONTADV"), t("CHQ_COMP"),
                                     dataCheque.isValid() ? dataCheque.toString(QStringLiteral("dd/MM/yyyy")) : QString(), t("CHQ_CIDADE"),
                                     t("CHQ_CORRENTISTA"), t("CHQ_CPFCNPJ")});
            }
    }

    // The items not yet sent to the kitchen; the fee launched as a product stays off the ticket.
    QList<ItemProducao> itens;
    // Unlike the look-ups above, a failure here stops the reading: a ticket with its items missing
    // would look like a complete order.
    if (!LerItensNaoImpressos(m, CAI_DATA, VEN_CONTROLE, itens))
        return false;
    // Leaving the fee out needs both the product mode ("P") and a product code above zero;
    // otherwise an item with that code is listed like the rest.
    const bool taxaProduto = cfg.LerConfiguracao(QStringLiteral("CFG_DELTIPOTXENTREGA")).trimmed().toUpper() == QLatin1String("P");
    const int produtoTaxa = int(cfg.LerConfiguracaoInt(QStringLiteral("CFG_DELPROCODTXENTREGA")));
    QList<int> lanctos;
    for (const ItemProducao &i : itens)
        if (!(taxaProduto && produtoTaxa > 0 && i.proCodigo == produtoTaxa))
            lanctos << i.numLancto;
    const bool agrupar = cfg.LerConfiguracao(QStringLiteral("CFG_AGRUPARPRODUTODEPTO")).trimmed().toUpper() == QLatin1String("S");
    // Takes the chosen launch numbers, so the fee is filtered before any grouping of equal
    // products happens.
    d.Itens = ItensDoTicket(itens, lanctos, agrupar);

    // The totals of a call-centre store's delivery order.
    if (cfg.LerConfiguracao(QStringLiteral("CFG_CALLTIPOLAYOUT")).trimmed() != QLatin1String("0")
        && !cfg.LerConfiguracao(QStringLiteral("CFG_CALLTIPOLAYOUT")).trimmed().isEmpty() && d.VEN_TIPOVENDA == 2) {
        // Totals are printed only for sale type 2 and when the call-centre layout is set to
        // something other than "0"; in other cases the flag stays off and the amounts read earlier
        // are not shown.
        d.Totais = true;
        d.TaxaEntrega = taxa;
        d.Subtotal = bruto;
        // A zero fee on the order may mean that it was launched as an item. Its unit price is then
        // taken from the first line of that product that is not cancelled, and removed from the
        // gross so it is not counted twice: gross 58.00 with a fee item of 8.00 gives subtotal
        // 50.00 and fee 8.00.
        if (d.TaxaEntrega == Currency() && produtoTaxa > 0) {
            DataSetPtr tx;
            if (db.Consultar(QStringLiteral("SELECT FIRST 1 VIT_VLRUNIT FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN "
                                            "AND PRO_CODIGO = :PRO AND COALESCE(VIT_CANCELADO, 'N') = 'N'"),
                             tx, TMDDatabase::ibtAuxiliar, {{"LOJ", id.iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}, {"PRO", produtoTaxa}})
                    == TMDDatabase::rsOk
                && !tx->IsEmpty()) {
                const Currency taxaItem = tx->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
                d.TaxaEntrega = taxaItem;
                d.Subtotal = bruto - taxaItem;
            }
        }
    }
    return true;
}

// The same store, day, sale and copy give the same name, which is what makes a reprint replace its
// file. Numbers are padded with zeros: sale 42, copy 2 ends in "V000042-C02.txt". The copy number
// keeps several copies from overwriting one another.
QString NomeArquivoConferencia(int LOJ, const QDate &CAI_DATA, int VEN_CONTROLE, int Via)
{
    return QStringLiteral("conferencia-L%1-%2-V%3-C%4.txt")
        .arg(LOJ)
        .arg(CAI_DATA.toString(QStringLiteral("yyyyMMdd")))
        .arg(VEN_CONTROLE, 6, 10, QLatin1Char('0'))
        .arg(Via, 2, 10, QLatin1Char('0'));
}

namespace {

void logConferencia(TMDCore &m, const QString &texto) { MDLogs(m).GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"), texto); }

// The store marks combinations with dashes on the production tickets (else a blank line).
bool linhaCombinacao(TMDCore &m)
{
    return MDSettings(m).LerConfiguracao(QStringLiteral("CFG_COMBIMPLINHADPI")).trimmed().toUpper() == QLatin1String("S");
}

// The management report of one copy; on a failure the operator says whether to try again.
bool imprimirNaFiscal(TMDCore &m, const QStringList &linhas)
{
    const int ecf = MDIdentity(m).iECF;
    // Each turn prints the copy again from its first line, so after a failure halfway the paper
    // may hold a partial report followed by a whole one.
    for (;;) {
        QString passo;
        // A management report left open (by a fall or another document) would refuse the opening.
        Untecf::FecharCupomNFV(ecf, QStringLiteral("RG")); // no status asked: it may be closed already
        if (!Untecf::AbrirRelGerencial(ecf)) {
            passo = QStringLiteral("ConferenciaDelivery: Não foi possível abrir o Relatório Gerencial.");
        } else {
            PontoQueda::Marcar("conferencia.fiscal.aberto");
            bool ok = Untecf::ImprTextoRelGerencial(ecf, QStringLiteral(" "));
            // Stops at the first line refused; the report is then left open, and the closing at
            // the top of the next turn deals with it.
            for (qsizetype i = 0; ok && i < linhas.size(); ++i)
                ok = Untecf::ImprTextoRelGerencial(ecf, linhas[i]);
            if (!ok)
                passo = QStringLiteral("ConferenciaDelivery: não foi possível imprimir linha do Relatório Gerencial.");
            else if (!Untecf::FuncFecharCupomNFV(ecf, QStringLiteral("RG")))
                passo = QStringLiteral("ConferenciaDelivery: não foi possível fechar o Relatório Gerencial.");
            else
                return true;
        }
        // The input is released before asking, because a locked keyboard and mouse would leave the
        // operator unable to answer.
        MDInput(m).DesbloquearTecladoMouse();
        const bool denovo = Untfuncoes::Confirmar(QStringLiteral("Impressora não responde, tentar imprimir novamente?"));
        MDLogs(m).GravarLogPDVTXT(QStringLiteral("TEF"), passo + (denovo ? QStringLiteral(" >> SIM") : QStringLiteral(" >> NÃO")));
        if (!denovo)
            return false;
        // Waits eight seconds before the next attempt; the calling thread is blocked meanwhile.
        QThread::msleep(8000);
    }
}

// One copy on the printer of report 83: a folder port takes it as a file named after the sale and
// the copy (printed again, it replaces the same file); any other port gets a print job.
bool imprimirNaImpressora(TMDCore &m, const tImpressora &imp, const QStringList &linhas, const QDate &CAI_DATA, int VEN_CONTROLE, int via)
{
    const QString porta = imp.Porta.trimmed();
    // A port ending in a slash of either kind is taken as a folder. The slash is removed before
    // the path is converted.
    if (porta.endsWith(QLatin1Char('/')) || porta.endsWith(QLatin1Char('\\'))) {
        const QString pasta = caminhoDispositivo(porta.left(porta.size() - 1));
        QString erro;
        // The folder is created when it does not exist yet. If that fails the file is not
        // attempted and `erro` is still empty, which is why the message falls back to showing the
        // folder.
        if (!QDir().mkpath(pasta)
            || !gravarArquivoAtomico(QDir(pasta).filePath(NomeArquivoConferencia(MDIdentity(m).iLojaPadrao, CAI_DATA, VEN_CONTROLE, via)),
                                     textoImpressora(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')), erro)) {
            MDInput(m).DesbloquearTecladoMouse();
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Impressão dos dados do pedido: ") + (erro.isEmpty() ? pasta : erro));
            return false;
        }
        return true;
    }
    ArquivoImpressao F;
    if (!Untfuncoes::AbrirImpressaoPerfil(F, imp, true, QStringLiteral("Impressão dos dados do pedido.")))
        return false; // the operator declined to try again
    int linha = 0;
    for (const QString &l : linhas)
        Untfuncoes::LogImpr(QStringLiteral("ESPELHO_PRODUCAO"), linha + 1, 0, linha, F, l);
    Untfuncoes::FecharImpressao(F);
    return true;
}

} // namespace

// Reads the sale, builds the text and prints the copies. NadaAImprimir covers every case with no
// work to do: no unsent items, zero copies configured, or no printer set up. Falhou can come after
// some copies are already on paper, since the loops stop at the first one that fails and do not
// undo the others.
DesfechoConferencia ImprimirConferencia(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, const OpcoesConferencia &o)
{
    // One copy when nothing is configured; zero or less turns the ticket off.
    const qint64 vias = MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_DELCONFERENCIANUMVIAS"), 1);
    DadosConferencia d;
    if (!LerConferencia(m, CAI_DATA, VEN_CONTROLE, o, d)) {
        logConferencia(m, QStringLiteral("Conferência da venda %1 não lida.").arg(VEN_CONTROLE));
        return DesfechoConferencia::Falhou;
    }
    if (d.Itens.isEmpty() || vias <= 0)
        return DesfechoConferencia::NadaAImprimir;
    if (o.RelGerencial) {
        if (MDIdentity(m).iECF <= 0)
            return DesfechoConferencia::NadaAImprimir;
        // The profile stays at its defaults except for the combination line, and the text is asked
        // for without commands, as the fiscal printer receives plain lines.
        PerfilTicket perfilFiscal;
        perfilFiscal.linhaCombinacao = linhaCombinacao(m);
        // The printer's columns are brought to one of the two layouts: up to 40 uses 40, anything
        // wider uses 48.
        const QStringList linhas = TextoConferencia(d, o, perfilFiscal, Untecf::QuantidadeColunas(MDIdentity(m).iECF) <= 40 ? 40 : 48, true);
        for (qint64 via = 1; via <= vias; ++via)
            if (!imprimirNaFiscal(m, linhas))
                return DesfechoConferencia::Falhou;
        return DesfechoConferencia::Impressa;
    }
    tImpressora imp;
    Untfuncoes::DadosImpressora(RelatorioConferencia, imp);
    // A missing printer is reported as nothing to print, not as a failure, so a store that does
    // not use the ticket sees no error.
    if (!imp.ImpressoraSelecionada || imp.Porta.trimmed().isEmpty())
        return DesfechoConferencia::NadaAImprimir;
    PerfilTicket perfil;
    perfil.aExpandido = imp.AExpandido;
    perfil.dExpandido = imp.DExpandido;
    perfil.expandLinha = imp.ExpandLinha.trimmed().toUpper() == QLatin1String("S");
    perfil.termica = imp.Termica.trimmed().toUpper() == QLatin1String("S");
    perfil.ajusteBobina = imp.AjusteBobina;
    perfil.guilhotina = imp.CMDGuilhotina;
    perfil.imprimirQtdeGuiada = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_VOIMPRIMIRQTDEPRODUCAO")).toUpper() == QLatin1String("S");
    perfil.linhaCombinacao = linhaCombinacao(m);
    // Column type 1 is the 40-column paper; any other value is laid out at 48.
    const QStringList linhas = TextoConferencia(d, o, perfil, imp.TipoColuna == 1 ? 40 : 48, false);
    for (qint64 via = 1; via <= vias; ++via)
        if (!imprimirNaImpressora(m, imp, linhas, CAI_DATA, VEN_CONTROLE, int(via)))
            return DesfechoConferencia::Falhou;
    return DesfechoConferencia::Impressa;
}

// Prints with a stage record around it when the terminal has a fiscal printer; without one it
// prints directly and writes no record. The order must be kept: COO, record, paper, removal. A
// fall after the record leaves it in place with what the recovery needs to judge the report.
DesfechoConferencia ImprimirConferenciaJournal(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, const QString &VEN_CF,
                                               const OpcoesConferencia &o)
{
    const TMDIdentity &id = MDIdentity(m);
    if (id.iECF <= 0)
        return ImprimirConferencia(m, CAI_DATA, VEN_CONTROLE, o);
    // On the fiscal printer the COO before the report tells the recovery whether it was printed.
    QString coo;
    // Asked before anything is written: if the printer does not answer, the operation ends with
    // neither record nor paper. Without a management report no number is asked for and the
    // record's COO stays empty.
    if (o.RelGerencial && !Untecf::NumeroCupom(id.iECF, coo)) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Impressora fiscal não respondeu: conferência do pedido não impressa."));
        return DesfechoConferencia::Falhou;
    }
    // The sale's stage record, with the COO before the report when there is one.
    Untmd::tDadosControleOperacao j;
    j.Etapa = QStringLiteral("8");
    j.VEN_CF = VEN_CF;
    // The default store is preferred, with the terminal's own code used when it is not above zero.
    j.LOJ_CODIGO = QString::number(id.iLojaPadrao > 0 ? id.iLojaPadrao : id.iLOJ_CODIGO);
    j.CAI_DATA = CAI_DATA.toString(QStringLiteral("yyyy/MM/dd"));
    j.VEN_CONTROLE = QString::number(VEN_CONTROLE);
    j.VEN_TIPOVENDA = QStringLiteral("2");
    j.COO = coo.trimmed();
    if (!MDJournal(m).GravarControleOperacao(j, QStringLiteral("ImprimirDadosClienteDelivery")))
        return DesfechoConferencia::Falhou; // told by the journal: nothing is printed without it
    PontoQueda::Marcar("conferencia.intencao");
    const DesfechoConferencia r = ImprimirConferencia(m, CAI_DATA, VEN_CONTROLE, o);
    PontoQueda::Marcar("conferencia.impressa");
    (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there
    return r;
}

} // namespace Producao

namespace Untfuncoes {

// The department conference goes through the order conference above, not through the department
// ticket run: that run (ImprimirDeptoVenda) keeps each ticket and marks its items sent in one
// transaction, so printing the conference as department 1's ticket would take the items off the
// kitchen's next run and the kitchen would never get them. The conference lists the same unsent
// items (VIT_IMPR = 'N'), laid out as a department ticket, CFG_DELCONFERENCIANUMVIAS copies, and
// leaves them owed to the kitchen.
void ImprimirDadosClienteDelivery(bool ManterBloqueio, bool RelGerencial, bool PrePedido, bool Completo)
{
    TMDCore &m = ModuloAtual();
    const ClientDataSet &v = MDVenda->cdsVenda;
    // With no sale open nothing is printed, but the input below is still released. This path calls
    // ImprimirConferencia directly and so leaves no stage record.
    if (v.Active() && !v.IsEmpty())
        (void)Producao::ImprimirConferencia(m, v.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                            int(v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                                            {.RelGerencial = RelGerencial, .PrePedido = PrePedido, .Completo = Completo}); // told and logged there
    // A caller that continues with its own work can keep the input locked; even so, a print
    // failure may already have released it to show its message.
    if (!ManterBloqueio)
        MDInput(m).DesbloquearTecladoMouse();
}

} // namespace Untfuncoes
