// A stored sale put on the fiscal printer: the coupon opened, the items registered one by one
// under the operation journal, an audit row per printing attempt and per registered item, and the
// coupon's identity stored on the sale.
#include "fiscal/ecf/TMDFiscal.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/TMDJournal.h"
#include "fiscal/ecf/Untecf.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString campo(const ClientDataSet &d, const char *nome) { return d.FieldByName(QString::fromLatin1(nome)).asString(); }

Currency moeda(const ClientDataSet &d, const char *nome) { return d.FieldByName(QString::fromLatin1(nome)).asCurrency(); }

int inteiro(const ClientDataSet &d, const char *nome) { return int(d.FieldByName(QString::fromLatin1(nome)).asInteger()); }

// The printers answer the movement date as dd/MM/yy or dd/MM/yyyy.
QDate dataImpressora(const QString &texto)
{
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
        // Qt places a two-digit year in the 1900s, so "05/03/24" is read as 1924 and moved to
        // 2024. Text that fits neither format comes back as an invalid date, which callers must
        // test.
        if (d.isValid() && d.year() < 2000)
            d = d.addYears(100);
    }
    return d;
}

// Lets pending window events run during the long printer dialogue. Handlers may run at these
// points, so they must not move the record sets being walked.
void processarEventos() { QCoreApplication::processEvents(); }

// The open coupon cancelled after a refusal: legal record skipped, no status check, messages.
void cancelarCupom(int ecf) { (void)Untecf::CancelarCupom(ecf, true, QStringLiteral("0"), false, true); }

// "Impressora fiscal em erro. Tentar novamente?"; on no the terminal is marked for a grand-total
// refresh and the coupon cancelled.
bool tentarNovamente(int ecf, bool kiosk)
{
    // The keyboard and mouse are released first, because the question needs an answer from the
    // operator.
    MDInput->DesbloquearTecladoMouse();
    const bool sim = Untfuncoes::Confirmar(QStringLiteral("Impressora fiscal em erro. Tentar novamente?"), false, 1, kiosk);
    // A "yes" leaves the coupon open and untouched, and the caller repeats its step. After a "no"
    // the coupon has already been cancelled, so the caller must return without cancelling it
    // again.
    if (sim)
        return true;
    (void)Untecf::PDVAtualizarGT(QStringLiteral("S")); // a failure is shown and logged there
    cancelarCupom(ecf);
    return false;
}

// A restaurant printer's table coupon holds the items the table took as they were launched; the
// service charge the closing turned into an item of its product (CFG_MESTIPOTXSERVICO "P") is
// registered on the coupon now, journalled as any coupon item. The coupon is never cancelled here:
// the table's items are on it.
bool registrarTaxaMesa(TMDCore &md, int ecf, bool AutoAtendimento)
{
    // True means that there is nothing left to do, which includes a service charge not set up as
    // an item or without a product code.
    if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MESTIPOTXSERVICO")).trimmed().toUpper() != QLatin1String("P"))
        return true;
    const int produtoTaxa = int(MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_MESPROCODTXSERVICO")));
    if (produtoTaxa < 1)
        return true;
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    ClientDataSet &it = MDVenda(md).cdsVendaItem;
    for (it.First(); !it.Eof(); it.Next()) {
        const Currency qtde = moeda(it, "VIT_QTDE");
        const Currency unitario = moeda(it, "VIT_VLRUNIT");
        // Skips other products, cancelled rows and rows whose value rounds to zero or less. The
        // walk does not stop at the first match: each remaining row of the charge product is
        // registered.
        if (inteiro(it, "PRO_CODIGO") != produtoTaxa || campo(it, "VIT_CANCELADO") == QLatin1String("S")
            || Untfuncoes::ArredondarProduto({unitario, qtde}, 2) <= Currency())
            continue;
        QString aliquota, msg;
        // The last argument is false, so missing tax percentages refuse the item with a message
        // instead of asking a question.
        if (!TMDFiscal::BuscaAliquota(produtoTaxa, aliquota, msg, false)) {
            MDInput(md).DesbloquearTecladoMouse();
            if (!msg.isEmpty())
                Untfuncoes::Mensagem(kAtencao, msg);
            return false;
        }
        // An empty short description falls back to the ProdutoNivel text of the item.
        QString descricao = MDVenda(md).DescricaoResumidaProduto(QString::number(produtoTaxa), false);
        if (descricao.isEmpty())
            descricao = campo(it, "ProdutoNivel");
        // Each try writes the journal entry again before driving the printer. The item number is
        // the VIT_NUMLANCTOF already on the row, as the coupon was numbered while the table was
        // being served.
        for (;;) {
            if (!MDJournal(md).GravarControlepOperacaoItem(
                    {.Etapa = 2, .VEN_CF = campo(v, "VEN_CF"), .LOJ_CODIGO = inteiro(v, "LOJ_CODIGO"),
                     .CAI_DATA = v.FieldByName(QStringLiteral("CAI_DATA")).asDate(), .VEN_CONTROLE = inteiro(v, "VEN_CONTROLE"),
                     .VEN_TIPOVENDA = inteiro(v, "VEN_TIPOVENDA"), .VIT_NUMLANCTO = inteiro(it, "VIT_NUMLANCTO"),
                     .VIT_NUMLANCTOF = inteiro(it, "VIT_NUMLANCTOF"), .VIT_HORA = QTime::currentTime(), .PRO_CODIGO = produtoTaxa,
                     .PNI_NIVEL = inteiro(it, "PNI_NIVEL"), .VIT_VLRUNIT = unitario, .VIT_VLRPO = moeda(it, "VIT_VLRPO"),
                     .VIT_QTDE = qtde, .GAR_CODIGO = inteiro(it, "GAR_CODIGO"), .TipoVendaSite = inteiro(it, "VIT_TIPOVENDASITE"),
                     .VIT_ALIQUOTA = aliquota, .VIT_CF = QStringLiteral("S")}))
                return false; // told by the journal; the printer was not driven
            if (Untecf::RegistrarItem({.Modelo = ecf, .Codigo = MDVenda(md).BuscarCodigoBarra(produtoTaxa), .Descricao = descricao,
                                       .Aliquota = aliquota, .TipoQtde = MDIdentity(md).sECFTipoQtde,
                                       .Qtde = qtde.format(Untfuncoes::MascaraQTDE()),
                                       .VlrUnit = unitario.format(QStringLiteral("#####0.00")), .Unidade = campo(it, "PRO_UNIDADE"),
                                       .NumItem = inteiro(it, "VIT_NUMLANCTOF")}))
                break;
            MDInput(md).DesbloquearTecladoMouse();
            if (!Untfuncoes::Confirmar(QStringLiteral("Impressora fiscal em erro. Tentar novamente?"), false, 1, AutoAtendimento))
                return false; // the intent stays: the recovery asks the printer whether the item got through
        }
        // Reached only after the printer took the item; from here on there is no pending operation
        // to recover.
        MDJournal(md).ExcluirControleOperacao();
    }
    return true;
}

// One statement in a short transaction of its own on the auxiliary component.
bool gravarAuditoria(TMDCore &md, const QString &sql, const SqlParams &p)
{
    // Being separate from the main transaction, a row confirmed here stays even when
    // ImprimirCupomFiscal later cancels the sale's changes. A failed statement returns before
    // confirmar().
    TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar);
    if (MDDatabase(md).ExecutarSQL(sql, 0, tr.componente(), p) != TMDDatabase::rsOk)
        return false;
    tr.confirmar();
    return true;
}

// The item filter and order of the dataset, put back when the walk ends (homologation mode walks
// the cancelled items too).
struct FiltroItens
{
    ClientDataSet &cds;
    bool ativo;
    QString filtro, indice;
    bool filtrado;
    // Holds a reference, so the record set must outlive the object. The state is saved before the
    // filter is switched off.
    FiltroItens(ClientDataSet &c, bool ativar) : cds(c), ativo(ativar), filtro(c.Filter()), indice(c.IndexFieldNames()),
                                                 filtrado(c.Filtered())
    {
        if (ativo)
            cds.setFiltered(false);
    }
    // Running as a destructor, this restores the items on each early return of the walk too. The
    // filter text is put back before filtering is switched to its earlier state.
    ~FiltroItens()
    {
        if (!ativo)
            return;
        cds.setIndexFieldNames(indice);
        cds.setFilter(filtro);
        cds.setFiltered(filtrado);
    }
};

} // namespace

void TMDFiscal::AlterarDadosCF(int VEN_CONTROLE, const QString &VEN_CF, const QDateTime &VEN_HORACF)
{
    TMDCore &md = ModuloAtual();
    ClientDataSet &v = MDVenda(md).cdsVenda;
    if (!v.Active() || v.IsEmpty())
        return;
    // The search is skipped when the loaded sale is already the one asked for. Otherwise Locate
    // moves the cursor of the shared sale record set, and callers must not assume that it stayed
    // in place.
    const bool corrente = inteiro(v, "LOJ_CODIGO") == MDIdentity(md).iLojaPadrao && v.FieldByName(QStringLiteral("CAI_DATA")).asDate() == MDIdentity(md).dCAI_DATA
                          && inteiro(v, "VEN_CONTROLE") == VEN_CONTROLE;
    if (!corrente && !v.Locate(QStringLiteral("LOJ_CODIGO;CAI_DATA;VEN_CONTROLE"),
                               {SqlValue(MDIdentity(md).iLojaPadrao), SqlValue(MDIdentity(md).dCAI_DATA), SqlValue(VEN_CONTROLE)}))
        return;
    v.Edit();
    v.setValue(QStringLiteral("VEN_CF"), VEN_CF);
    // Only the time of VEN_HORACF is stored; its date part is dropped.
    v.setValue(QStringLiteral("VEN_HORACF"), VEN_HORACF.time());
    v.Post();
}

// True means that the coupon and the stored sale agree, or, on a restaurant printer, that the
// coupon was opened and a charge item, if there was one, registered. When
// bPDV_AUTOATENDIMENTOFECHATO is set, a printer or tax-code failure is not put to an operator:
// iERROECF gets 3 for opening, 5 for the tax code, 6 for an item and 7 for cancelling an item, and
// false is returned. That flag is separate from the AutoAtendimento argument, which selects the
// description and is passed on to the questions.
bool TMDFiscal::ImprimirCupomFiscal(int TipoVenda, bool AutoAtendimento, bool bValidarECF, bool bCallCenter)
{
    TMDCore &md = ModuloAtual();
    const int ecf = MDIdentity(md).iECF;
    const bool kiosk = MDIdentity(md).bPDV_AUTOATENDIMENTOFECHATO;
    ClientDataSet &v = MDVenda(md).cdsVenda;
    ClientDataSet &it = MDVenda(md).cdsVendaItem;

    // ---- The coupon opened (again while the operator asks).
    const QString mesa = TipoVenda == 3 && MDVenda(md).cdsVendaMesa.Active() && !MDVenda(md).cdsVendaMesa.IsEmpty()
                             ? QString::number(inteiro(MDVenda(md).cdsVendaMesa, "MES_CODIGO"))
                             : QStringLiteral("0");
    QString documento = campo(v, "DOC_DOCUMENTO");
    // A document without a single digit, such as one holding only punctuation, is sent as empty.
    if (!documento.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        documento.clear();
    QString serie, dataMovimento;
    for (;;) {
        processarEventos();
        // Validation is repeated on each attempt and is also what fills dataMovimento. Without it
        // that text stays empty and the date is asked of the printer further down.
        if (bValidarECF) {
            if (!Untecf::ValidarECF(ecf, serie, dataMovimento, true, true, true, false))
                return false;
        } else {
            (void)Untecf::NumeroSerie(ecf, serie, false); // an empty serial is stored as such
        }
        if (Untecf::AbrirCupom(ecf, documento, mesa, campo(v, "VEN_NOMECLI").trimmed(), campo(v, "VEN_ENDERECOCLI").trimmed()))
            break;
        if (kiosk) {
            MDIdentity(md).iERROECF = 3;
            return false;
        }
        MDInput(md).DesbloquearTecladoMouse();
        // The two questions are independent: releasing the coupon does not retry by itself, and a
        // retry is possible without releasing.
        if (Untfuncoes::Confirmar(QStringLiteral("Não foi possível abrir o cupom fiscal.\rDestrava Cupom?"), false, 1, AutoAtendimento))
            Untecf::DestravarCupom(ecf);
        if (!Untfuncoes::Confirmar(QStringLiteral("Deseja tentar imprimir o cupom fiscal novamente?"), false, 1, AutoAtendimento))
            return false;
    }
    // The restaurant printer received the items as they were launched; only a service charge
    // charged as an item goes on the coupon now.
    if (Untecf::EcfRestaurante(ecf))
        return TipoVenda != 3 || registrarTaxaMesa(md, ecf, AutoAtendimento);

    // Both numbers are read after the opening, so that they belong to this coupon. A failed
    // reading is not an error; whatever text it leaves is stored.
    QString coo, ccf;
    (void)Untecf::NumeroCupom(ecf, coo);
    (void)Untecf::NumeroCCF(ecf, ccf);
    QDate data = dataImpressora(dataMovimento);
    // The date from the validation is preferred, and the printer is asked only when that one is
    // missing or unreadable.
    if (!data.isValid()) {
        QString lida;
        if (Untecf::DataMovimento(ecf, lida, false))
            data = dataImpressora(lida);
    }
    // The audit row takes today when the printer gave no date and was not validated; the sale
    // keeps only a date the printer gave.
    const QDate dataVenda = data;
    // Three outcomes: the printer's date if there is one, today if there is none and no validation
    // was asked, and NULL if the printer was validated but still gave no date.
    const SqlValue dataAuditoria = data.isValid() ? SqlValue(data) : (!bValidarECF ? SqlValue(QDate::currentDate()) : SqlValue());

    const int loja = inteiro(v, "LOJ_CODIGO");
    const QDate caiData = v.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    const int controle = inteiro(v, "VEN_CONTROLE");
    // Attempts of one sale are numbered from 1, so a stored maximum of 2 makes this the third. MAX
    // answers one row even when no attempt exists, and that row then holds NULL. If the query
    // fails, the number stays 1.
    int tentativa = 1;
    {
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT MAX(CVA_TENTATIVA) AS MAX_TENTATIVA FROM CANCVENDAAUX "
                                        "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DATA", caiData}, {"VEN", controle}})
                == TMDDatabase::rsOk
            && ds->RecordCount() > 0)
            tentativa = int(ds->FieldByName(QStringLiteral("MAX_TENTATIVA")).asInteger()) + 1;
    }
    // Sales of type 1 leave no audit rows, and neither do type 2 sales with a VDE_PREPEDIDO. A
    // type 2 sale without a loaded delivery record is audited.
    const bool auditoria = TipoVenda != 1
                           && (TipoVenda != 2 || !MDVenda(md).cdsVendaDelivery.Active() || MDVenda(md).cdsVendaDelivery.IsEmpty()
                               || campo(MDVenda(md).cdsVendaDelivery, "VDE_PREPEDIDO").trimmed().isEmpty());
    if (auditoria
        && !gravarAuditoria(md,
                            QStringLiteral("INSERT INTO CANCVENDAAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, CVA_HORA, "
                                           "PDV_CODIGO, CAI_ABERTURA, VEN_NUMSERIE, VEN_COO, VEN_VLRBRUTO, VEN_VLRTOTAL, "
                                           "VEN_VLRDESCTO, CVA_USUOPERADOR, VEN_DATAECF, VEN_CCF, VEN_ECF, VEN_CRZ) VALUES "
                                           "(:LOJ, :DATA, :VEN, :TENT, :HORA, :PDV, :ABER, :SERIE, :COO, 0, 0, 0, :USU, "
                                           ":DATAECF, :CCF, :ECF, :CRZ)"),
                            {{"LOJ", loja}, {"DATA", caiData}, {"VEN", controle}, {"TENT", tentativa},
                             {"HORA", QTime::currentTime()}, {"PDV", v.FieldByName(QStringLiteral("PDV_CODIGO"))},
                             {"ABER", v.FieldByName(QStringLiteral("CAI_ABERTURA"))}, {"SERIE", serie.trimmed()},
                             {"COO", coo.trimmed()}, {"USU", MDIdentity(md).sUSU_NOME.trimmed()}, {"DATAECF", dataAuditoria},
                             {"CCF", ccf.trimmed()}, {"ECF", MDIdentity(md).iNumeroECF},
                             {"CRZ", MDIdentity(md).iVEN_CRZ < 0 ? SqlValue() : SqlValue(MDIdentity(md).iVEN_CRZ)}})) {
        // without its audit row the attempt does not go on: the open coupon is cancelled
        cancelarCupom(ecf);
        return false;
    }

    // ---- The items.
    {
        // Lives until the end of this block, so the items are back under their own filter before
        // the sale is stored.
        FiltroItens filtro(it, MDConfigFiscal(md).gb_SISTHMLG);
        const bool combPorQtde = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_COMBPRODQTDE")) == QLatin1String("F");
        // The accented capital is turned into a plain E after the upper-casing, so "médio",
        // "MÉDIO" and "medio" all match.
        const bool combMedio = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_COMBPRODVLR")).trimmed().toUpper().replace(QChar(0xC9), QLatin1Char('E'))
                               == QLatin1String("MEDIO");
        const QString mascara = Untfuncoes::MascaraQTDE();
        // Counts only the items sent to the printer. Rows skipped below take no number, which
        // keeps the numbering in step with the coupon.
        int numero = 1;
        // Sum of the parts already priced in the current combination; it must be zero when a new
        // group starts.
        Currency somaCombinacao;
        it.First();
        while (!it.Eof()) {
            processarEventos();
            const Currency qtde = moeda(it, "VIT_QTDE");
            const Currency unitario = moeda(it, "VIT_VLRUNIT");
            const Currency total = Untfuncoes::ArredondarProduto({unitario, qtde}, 2);
            // Done before the skip below, so rows of no value get their subtotal too.
            if (TipoVenda == 3 || TipoVenda == 4) {
                it.Edit();
                it.setValue(QStringLiteral("VIT_SUBTOTAL"), total);
                it.Post();
            }
            if (total <= Currency()) {
                // The cursor has to advance before the continue, or the loop would stay on this
                // row for good.
                it.Next();
                continue;
            }
            const int produto = inteiro(it, "PRO_CODIGO");
            QString aliquota, msg;
            if (!TMDFiscal::BuscaAliquota(produto, aliquota, msg, bCallCenter)) {
                if (kiosk) {
                    // The number replaces the message, as there is no operator at hand to read it.
                    MDIdentity(md).iERROECF = 5;
                    return false;
                }
                MDInput(md).DesbloquearTecladoMouse();
                if (!msg.isEmpty())
                    Untfuncoes::Mensagem(kAtencao, msg);
                cancelarCupom(ecf);
                return false;
            }
            QString tipoQtde = MDIdentity(md).sECFTipoQtde;
            QString qtdeTexto;
            const Currency q3 = Untfuncoes::Arredondar(qtde, 3);
            // A quantity with decimals at three places is sent as type "F": 1.5 goes out with
            // three decimals. A whole quantity such as 2 keeps the terminal's own type and mask.
            if (q3 != Currency(q3.truncated())) {
                tipoQtde = QStringLiteral("F");
                qtdeTexto = qtde.format(QStringLiteral("#########0.000"));
            } else {
                qtdeTexto = qtde.format(mascara);
            }
            const QString codigo = MDVenda(md).BuscarCodigoBarra(produto);
            QString descricao = campo(it, "ProdutoNivel");
            Currency preco = unitario;
            const int combinado = inteiro(it, "VIT_COMBINADO");
            // A combination is split on the coupon only when CFG_COMBPRODQTDE is "F"; otherwise
            // its rows go out with their own quantity and unit price.
            const bool combinadoPorParte = combinado > 0 && combPorQtde;
            if (combinadoPorParte) {
                // Each part is registered as one unit priced at its share, which replaces the
                // fractional quantity set above.
                qtdeTexto = Currency(1).format(mascara);
                tipoQtde = MDIdentity(md).sECFTipoQtde;
                const Currency parte = Untfuncoes::ArredondarProduto({qtde, Untfuncoes::Arredondar(unitario, 2)}, 2, true);
                if (combMedio) {
                    // Here each part simply keeps its own share, and no remainder is carried to
                    // the last one.
                    preco = parte;
                } else {
                    // the last part of its group takes what the others left of the price
                    const qint64 marca = it.Bookmark();
                    // Looks one row ahead to see whether the group goes on, then returns to the
                    // current row by its bookmark. Rows of one combination must therefore stand
                    // together in the record set.
                    it.Next();
                    const bool ultima = it.Eof() || inteiro(it, "VIT_COMBINADO") != combinado;
                    it.GotoBookmark(marca);
                    if (ultima) {
                        // Absorbs the rounding. Three parts of 0.3333 at a unit price of 10.00
                        // give 3.33 and 3.33, and the last one takes 10.00 - 6.66 = 3.34, so the
                        // parts add up to the full price.
                        preco = Untfuncoes::Arredondar(unitario, 2) - somaCombinacao;
                        // Cleared for the next group, which would otherwise start with this one's
                        // sum.
                        somaCombinacao = Currency();
                    } else {
                        preco = parte;
                        somaCombinacao += parte;
                    }
                }
            }
            const QString escolhida = AutoAtendimento ? campo(it, "PRO_DESCRICAO") : MDVenda(md).DescricaoResumidaProduto(QString::number(produto), false);
            // Without a chosen description the ProdutoNivel text stays, and no level is added to
            // it.
            if (!escolhida.isEmpty()) {
                descricao = escolhida;
                const QString nivel = campo(it, "PNI_DESCRICAO").trimmed();
                if (!nivel.isEmpty())
                    descricao += QStringLiteral(" / ") + nivel;
            }
            // The first of two halves reads "1/2 " followed by the description; the divisor is
            // VIT_QTDCOMBINACAO.
            if (combinadoPorParte)
                descricao = QStringLiteral("1/") + QString::number(inteiro(it, "VIT_QTDCOMBINACAO")) + QLatin1Char(' ') + descricao.trimmed();
            const QString precoTexto = preco.format(QStringLiteral("#####0.00"));
            const int numLancto = inteiro(it, "VIT_NUMLANCTO");

            // Intent first: without the journal the printer is not driven.
            for (;;) {
                // The entry keeps the unit price and quantity of the sale row, not the share and
                // the single unit that the printer gets for a part. It is written again for each
                // retry.
                if (!MDJournal(md).GravarControlepOperacaoItem(
                        {.Etapa = 2, .VEN_CF = campo(v, "VEN_CF"), .LOJ_CODIGO = loja, .CAI_DATA = caiData,
                         .VEN_CONTROLE = controle, .VEN_TIPOVENDA = inteiro(v, "VEN_TIPOVENDA"), .VIT_NUMLANCTO = numLancto,
                         .VIT_NUMLANCTOF = numero, .VIT_HORA = QTime::currentTime(), .PRO_CODIGO = produto,
                         .PNI_NIVEL = inteiro(it, "PNI_NIVEL"), .VIT_VLRUNIT = unitario, .VIT_VLRPO = moeda(it, "VIT_VLRPO"),
                         .VIT_QTDE = qtde, .VIT_CANCELADO = campo(it, "VIT_CANCELADO"),
                         .VIT_OBSERVACAO = campo(it, "VIT_OBSERVACAO"), .DPI_CODIGO = inteiro(it, "DPI_CODIGO"),
                         .VIT_COMBINADO = combinado, .VIT_TRP = inteiro(it, "VIT_TRP"),
                         .VIT_QTDCOMBINACAO = moeda(it, "VIT_QTDCOMBINACAO"), .VIT_COMPOSTO = inteiro(it, "VIT_COMPOSTO"),
                         .VIT_COMPOSTOPRINCIPAL = campo(it, "VIT_COMPOSTOPRINCIPAL"),
                         .VIT_COMPOSTOTIPO = campo(it, "VIT_COMPOSTOTIPO"), .TipoVendaSite = inteiro(it, "VIT_TIPOVENDASITE"),
                         .VIT_ALIQUOTA = aliquota, .VIT_CF = QStringLiteral("S"),
                         .VIT_NUMLANCTOPRINCIPAL = inteiro(it, "VIT_NUMLANCTOPRINCIPAL"),
                         .VIT_VOOBRIGATORIA = campo(it, "VIT_VOOBRIGATORIA"), .CVA_TENTATIVA = tentativa})) {
                    // The item was not sent, but the coupon is already open, so it is cancelled
                    // before giving up.
                    cancelarCupom(ecf);
                    return false;
                }
                if (Untecf::RegistrarItem({.Modelo = ecf, .Codigo = codigo, .Descricao = descricao,
                                           .Aliquota = aliquota, .TipoQtde = tipoQtde, .Qtde = qtdeTexto,
                                           .VlrUnit = precoTexto, .Unidade = campo(it, "PRO_UNIDADE"),
                                           .NumItem = numero}))
                    break;
                if (kiosk) {
                    MDIdentity(md).iERROECF = 6;
                    return false;
                }
                // tentarNovamente has cancelled the coupon by the time it answers false, so only
                // the return is left.
                if (!tentarNovamente(ecf, AutoAtendimento))
                    return false;
            }
            if (auditoria
                && !gravarAuditoria(md,
                                    QStringLiteral("INSERT INTO CANCVENDAITEMAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, "
                                                   "VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, PNI_NIVEL, VIT_VLRUNIT, VIT_QTDE, "
                                                   "VIT_ALIQUOTA, VIT_SUBTOTAL) VALUES (:LOJ, :DATA, :VEN, :TENT, :LANC, :LANCF, "
                                                   ":PRO, :NIVEL, :UNIT, :QTDE, :ALIQ, :SUB)"),
                                    {{"LOJ", loja}, {"DATA", caiData}, {"VEN", controle}, {"TENT", tentativa},
                                     {"LANC", numLancto}, {"LANCF", numero}, {"PRO", produto},
                                     {"NIVEL", it.FieldByName(QStringLiteral("PNI_NIVEL"))}, {"UNIT", preco},
                                     {"QTDE", combinadoPorParte ? Currency(1) : qtde}, {"ALIQ", aliquota},
                                     {"SUB", Untfuncoes::ArredondarProduto({qtde, preco}, 2)}})) {
                // The printer has the item but its audit row failed, so the whole coupon is
                // withdrawn.
                cancelarCupom(ecf);
                return false;
            }
            // The intent is removed only once the item is on the coupon and, where required,
            // audited. An interruption before this point leaves the entry for recovery.
            MDJournal(md).ExcluirControleOperacao();
            // An item cancelled during the sale (homologation mode only) is cancelled on the coupon
            // too. Only the cancellation is tried again: the item is on the coupon already.
            if (campo(it, "VIT_CANCELADO") == QLatin1String("S")) {
                // Uses the same number, code and texts as the registration, so the printer is
                // given the very item it has just accepted.
                while (!Untecf::CancelarItem({.Modelo = ecf, .NumItem = QString::number(numero), .Codigo = codigo,
                                              .Descricao = descricao, .Aliquota = aliquota, .Qtde = qtdeTexto,
                                              .VlrUnit = precoTexto, .Mesa = mesa})) {
                    if (kiosk) {
                        MDIdentity(md).iERROECF = 7;
                        return false;
                    }
                    if (!tentarNovamente(ecf, false))
                        return false;
                }
            }
            // The row is marked only after the printer accepted the item. A coupon abandoned
            // halfway leaves the later rows unmarked.
            it.Edit();
            it.setValue(QStringLiteral("VIT_NUMLANCTOF"), numero);
            it.setValue(QStringLiteral("VIT_ALIQUOTA"), aliquota);
            it.setValue(QStringLiteral("VIT_CF"), QStringLiteral("S"));
            it.Post();
            ++numero;
            it.Next();
        }
    }

    // ---- The coupon's identity on the sale, committed with the main transaction kept open.
    AlterarDadosCF(controle, QStringLiteral("S"), QDateTime::currentDateTime());
    // AlterarDadosCF may have moved the cursor, so the sale is found again by the key saved before
    // the items, and the coupon data cannot land on another sale.
    if (!v.Locate(QStringLiteral("LOJ_CODIGO;CAI_DATA;VEN_CONTROLE"), {SqlValue(loja), SqlValue(caiData), SqlValue(controle)})) {
        cancelarCupom(ecf);
        return false;
    }
    v.Edit();
    v.setValue(QStringLiteral("VEN_COO"), coo.trimmed());
    v.setValue(QStringLiteral("VEN_CCF"), ccf.trimmed());
    v.setValue(QStringLiteral("VEN_NUMSERIE"), serie.trimmed());
    // Without a date from the printer the field is NULL; today's date, which the audit row may
    // carry, is not used here.
    v.setValue(QStringLiteral("VEN_DATAECF"), dataVenda.isValid() ? SqlValue(dataVenda) : SqlValue());
    v.setValue(QStringLiteral("VEN_ECF"), MDIdentity(md).iNumeroECF);
    // A negative iVEN_CRZ is stored as NULL, the same rule as in the audit row.
    v.setValue(QStringLiteral("VEN_CRZ"), MDIdentity(md).iVEN_CRZ < 0 ? SqlValue() : SqlValue(MDIdentity(md).iVEN_CRZ));
    v.Post();
    // Nothing of the sale has been committed yet, so a result other than 0 can still be undone on
    // both sides: the main transaction first, then the coupon.
    if (MDVenda(md).AplicarVenda() != 0) {
        // The sale could not be stored with its coupon: the coupon must not stand alone.
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        cancelarCupom(ecf);
        return false;
    }
    // Must come after a successful AplicarVenda and before the journal's next stage, which
    // presumes a stored sale. The transaction stays open for the payments that the caller still
    // has to take.
    MDDatabase(md).ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    // The stage after the committed items, under the sale's own cash date (a table of an earlier
    // day closed before the Z reduction is not of the terminal's day); when it cannot be written
    // the writer told the operator, and the coupon and the stored sale agree, so the closing goes on.
    (void)MDJournal(md).GravarControlepOperacao(11, QStringLiteral("S"), MDIdentity(md).iLOJ_CODIGO, caiData, controle, inteiro(v, "VEN_TIPOVENDA"));
    return true;
}
