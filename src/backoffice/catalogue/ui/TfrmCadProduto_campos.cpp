// The product screen's fields and the rows of the product record set they edit.
#include "backoffice/catalogue/ui/TfrmCadProduto.h"
#include "kit/CampoValor.h"

#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Moves the product being edited between its record set rows and the controls of the screen, in
// both directions. One table, built by ligacoes, pairs a column with its control and the kind of
// conversion; carregarCampos walks it to fill the screen and gravarCampos walks it to fill the
// rows, so an ordinary field needs just one entry there. Columns stored as letter or number codes,
// the long description and the deactivation date don't fit the table and are handled by hand after
// the loop in both methods. gravarCampos ends by posting both rows, so whatever belongs to them
// has to be set before that.
enum class Tipo { Texto, Inteiro, Decimal, Marca, Lista };

// One column tied to one control. It owns nothing: the control belongs to the form, and the column
// name points to a string literal.
struct Ligacao
{
    // Used directly as the index into the sets array of carregarCampos and gravarCampos, so both
    // arrays must keep the product set first and the store set second.
    int conjunto; // 0 product row, 1 store row
    const char *coluna;
    QWidget *controle;
    // Decides which class controle is cast to. The casts are static and unchecked, so Texto,
    // Inteiro and Decimal need a QLineEdit, Marca a QCheckBox and Lista a QComboBox.
    Tipo tipo;
};

// Null gives an empty text rather than a zero, and gravarCampos turns an empty text back into
// null, so an unset rate stays distinct from a rate of 0 through a load and a save.
QString decimalTexto(const SqlValue &v)
{
    return v.isNull() ? QString() : v.asCurrency().format(QStringLiteral("0.00"));
}

} // namespace

// The table is rebuilt from the form's current pointers on each call, so the controls must exist
// before the first one. A Lista entry also relies on its combo holding the column's code as item
// data, since both directions use the data and not the visible text.
static std::vector<Ligacao> ligacoes(TfrmCadProduto &f)
{
    return {
        {0, "GRP_CODIGO", f.dbedtCodGrupo, Tipo::Inteiro},
        {0, "PRO_DESCRICAO", f.dbeDescricao, Tipo::Texto},
        {0, "PRO_UNIDADE", f.dbeUnidade, Tipo::Texto},
        {0, "PRO_DESCRESUMIDA", f.dbeDescReduzida, Tipo::Texto},
        {0, "PRO_ATIVO", f.ckbProdAtivo, Tipo::Marca},
        {0, "PRO_CODIGOPRINCIPAL", f.dbedtCodProdPrinc, Tipo::Inteiro},
        {0, "PRO_ACOMPANHAMENTO", f.ckbAcompanhamento, Tipo::Marca},
        {0, "PRO_PARTICIPATC", f.ckbPRO_PARTICIPATC, Tipo::Marca},
        {0, "OCS_CODIGO", f.dbcbxOCS_CODIGO, Tipo::Lista},
        {0, "CSO_CODIGO", f.dbcbxCSO_CODIGO, Tipo::Lista},
        {0, "PIS_CST", f.dbcbxPIS_CST, Tipo::Lista},
        {0, "COF_CST", f.bdcbxCOF_CST, Tipo::Lista},
        {0, "CMI_CODIGO", f.bdcbxCMI_CODIGO, Tipo::Lista},
        {0, "CMS_CODIGO", f.dbcbxCMS_CODIGO, Tipo::Lista},
        {0, "PRO_REDBC", f.dbePRO_REDBC, Tipo::Decimal},
        {0, "PRO_REDBCST", f.dbePRO_REDBCST, Tipo::Decimal},
        {0, "PRO_MIXPRODUTO", f.ckbPRO_MIXPRODUTO, Tipo::Marca},
        {0, "PRO_CONSIDVLRPRODPRINCIPAL", f.ckbPRO_CONSIDVLRPRODPRINCIPAL, Tipo::Marca},
        {0, "PRO_COMPAUTOMATICAMENTE", f.ckbPRO_COMPAUTOMATICAMENTE, Tipo::Marca},
        {0, "PRO_CODIGOREFERENCIA", f.dbedtCodiProdRefe, Tipo::Inteiro},
        {0, "PRO_CODIGOINTEGRACAO", f.dbeCodiInte, Tipo::Texto},
        {0, "PRO_CODIGOINTEGRACAO3", f.edtPRO_CODIGOINTEGRACAO3, Tipo::Inteiro},
        {0, "MDI_CODIGO", f.dbcbxMDI_CODIGO, Tipo::Lista},
        {0, "PRO_RESTRICAOHORARIO", f.ckbTrabRestHora, Tipo::Marca},
        {0, "PRO_CEST", f.edtCest, Tipo::Inteiro},
        {1, "PRO_CST", f.dbeCST, Tipo::Texto},
        {1, "PRO_CGP", f.dbeCGP, Tipo::Texto},
        {1, "PRO_CFOP", f.dbeCFOP, Tipo::Texto},
        {1, "PRO_CODBARRA", f.dbeCodBarra, Tipo::Texto},
        {1, "PRO_GERARBARRA", f.ckbGerarBarra, Tipo::Marca},
        {1, "PRO_BALANCA", f.ckbBalanca, Tipo::Marca},
        {1, "DPI_CODIGO", f.dbcbxDeptoImpr, Tipo::Lista},
        {1, "PRO_PRIORIDADE", f.dbePrioridade, Tipo::Inteiro},
        {1, "TRP_CODIGO", f.dbcbxTRP, Tipo::Lista},
        {1, "PRO_MICROTERMINAL", f.ckbMicroTerminal, Tipo::Marca},
        {1, "PRO_ALIQUOTA", f.dbeAliquota, Tipo::Decimal},
        {1, "PRO_QTDEFRACIONADA", f.ckbPRO_QTDEFRACIONADA, Tipo::Marca},
        {1, "PRO_OBSOBRIGATORIA", f.ckbObsObrigatoria, Tipo::Marca},
        {1, "PRO_ST", f.dbePRO_ST, Tipo::Texto},
        {1, "PRO_NCM", f.dbePRO_NCM, Tipo::Texto},
        {1, "PRO_BALEXPORTAR", f.ckbPRO_BALEXPORTAR, Tipo::Marca},
        {1, "PRO_BALCODDEPTO", f.dbePRO_BALCODDEPTO, Tipo::Inteiro},
        {1, "PRO_BALIMPVALIDADE", f.ckbPRO_BALIMPVALIDADE, Tipo::Marca},
        {1, "PRO_BALVALIDADE", f.dbePRO_BALVALIDADE, Tipo::Inteiro},
        {1, "PRO_BALIMPDATAEMBALAGEM", f.ckbPRO_BALIMPDATAEMBALAGEM, Tipo::Marca},
    };
}

void TfrmCadProduto::carregarCampos()
{
    ClientDataSet *sets[] = {&m_produto->cdsCadProduto, &m_produto->cdsRCadProduto};
    for (const Ligacao &l : ligacoes(*this)) {
        // The row is picked by the entry: PRO_DESCRICAO has 0 and is read from cdsCadProduto,
        // PRO_NCM has 1 and is read from cdsRCadProduto.
        const SqlValue v = sets[l.conjunto]->FieldByName(QString::fromLatin1(l.coluna));
        QWidget *w = l.controle;
        switch (l.tipo) {
        case Tipo::Texto: static_cast<QLineEdit *>(w)->setText(v.asString().trimmed()); break;
        case Tipo::Inteiro: static_cast<QLineEdit *>(w)->setText(v.isNull() ? QString() : QString::number(v.asInteger())); break;
        case Tipo::Decimal: static_cast<QLineEdit *>(w)->setText(decimalTexto(v)); break;
        // Just "S" ticks the box; null, "N" or another text leaves it clear.
        case Tipo::Marca: static_cast<QCheckBox *>(w)->setChecked(v.asString() == QLatin1String("S")); break;
        case Tipo::Lista: {
            auto *c = static_cast<QComboBox *>(w);
            // findData gives -1 for a code the combo doesn't hold, so such a code shows as no
            // selection, the same as null. The trim matters because the match is on the whole text
            // and padding would defeat it.
            c->setCurrentIndex(v.isNull() ? -1 : c->findData(v.asString().trimmed()));
            break;
        }
        }
    }
    const ClientDataSet &p = m_produto->cdsCadProduto, &r = m_produto->cdsRCadProduto;
    DBMemo1->setPlainText(p.FieldByName(QStringLiteral("PRO_DESCRICAODETALHADA")).asString());
    const QDate desat = p.FieldByName(QStringLiteral("PRO_DTDESATIVACAO")).asDate();
    // The format must stay the same as the one gravarCampos parses, or the date typed or shown
    // here would not be read back.
    dedDtDesat->setText(desat.isValid() ? desat.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    const QString reg = p.FieldByName(QStringLiteral("PRO_REGISTRAR")).asString();
    // The position stands for the letter: "S" is item 0, "N" is item 1, anything else is no
    // selection. The same scheme serves the combos below, so reordering their items means changing
    // both methods.
    cbxRegistrar->setCurrentIndex(reg == QLatin1String("S") ? 0 : (reg == QLatin1String("N") ? 1 : -1));
    const QString iat = r.FieldByName(QStringLiteral("PRO_IAT")).asString();
    cbxPRO_IAT->setCurrentIndex(iat == QLatin1String("A") ? 0 : (iat == QLatin1String("T") ? 1 : -1));
    const QString ippt = r.FieldByName(QStringLiteral("PRO_IPPT")).asString();
    cbxPRO_IPPT->setCurrentIndex(ippt == QLatin1String("P") ? 0 : (ippt == QLatin1String("T") ? 1 : -1));
    const SqlValue tipo = r.FieldByName(QStringLiteral("PRO_TIPOITEM"));
    const qint64 t = tipo.isNull() ? -1 : tipo.asInteger();
    // Codes 0 to 10 equal their position, while 99 sits right after them at position 11. Code 7
    // selects item 7, 99 selects item 11, and null or a code such as 50 selects nothing.
    cbxPRO_TIPOITEM->setCurrentIndex(t == 99 ? 11 : (t >= 0 && t <= 10 ? int(t) : -1));
    const QString bal = r.FieldByName(QStringLiteral("PRO_BALTIPOIMPRESSAO")).asString();
    cbxPRO_BALTIPOIMPRESSAO->setCurrentIndex(bal == QLatin1String("P") ? 0 : (bal == QLatin1String("U") ? 1 : -1));
    // With a single level the price is edited on the main screen, taken from the first level row.
    // gravarCampos doesn't write these two fields back to the level set.
    if (bUmNivel) {
        ClientDataSet &n = m_produto->cdsCadProdutoNivel;
        n.First();
        dbeValor->setText(n.IsEmpty() ? QString() : n.FieldByName(QStringLiteral("PNI_VALOR")).asCurrency().format(QStringLiteral("#,##0.00")));
        dbeValorCombo->setText(n.IsEmpty() ? QString()
                                           : n.FieldByName(QStringLiteral("PNI_VALORCOMBO")).asCurrency().format(QStringLiteral("#,##0.00")));
    }
}

void TfrmCadProduto::gravarCampos()
{
    ClientDataSet *sets[] = {&m_produto->cdsCadProduto, &m_produto->cdsRCadProduto};
    // A set in another state, such as one already being inserted, is left as it is; calling Edit
    // is needed just for a row that is merely being browsed.
    for (ClientDataSet *s : sets)
        if (s->State() == ClientDataSet::Estado::Browse)
            s->Edit();
    for (const Ligacao &l : ligacoes(*this)) {
        QWidget *w = l.controle;
        const QString col = QString::fromLatin1(l.coluna);
        SqlValue v;
        switch (l.tipo) {
        case Tipo::Texto: {
            // The catalogue's texts are kept in upper case.
            const QString t = static_cast<QLineEdit *>(w)->text().trimmed().toUpper();
            // An empty field is stored as null, not as an empty text, matching what carregarCampos
            // shows for null.
            v = t.isEmpty() ? SqlValue() : SqlValue(t);
            break;
        }
        case Tipo::Inteiro: {
            const QString t = static_cast<QLineEdit *>(w)->text().trimmed();
            v = t.isEmpty() ? SqlValue() : SqlValue(t.toLongLong());
            break;
        }
        case Tipo::Decimal: {
            const QString t = static_cast<QLineEdit *>(w)->text().trimmed();
            v = t.isEmpty() ? SqlValue() : SqlValue(Untfuncoes::LerTextoValor(t));
            break;
        }
        case Tipo::Marca: v = Untfuncoes::ValorCheck(static_cast<QCheckBox *>(w)); break;
        case Tipo::Lista: {
            auto *c = static_cast<QComboBox *>(w);
            // No selection becomes null; otherwise the item's data is stored, not its caption.
            v = c->currentIndex() < 0 ? SqlValue() : SqlValue(c->currentData().toString());
            break;
        }
        }
        sets[l.conjunto]->setValue(col, v);
    }
    ClientDataSet &p = m_produto->cdsCadProduto, &r = m_produto->cdsRCadProduto;
    // The text is cut to its first 250 characters without a message.
    const QString memo = DBMemo1->toPlainText().left(250);
    p.setValue(QStringLiteral("PRO_DESCRICAODETALHADA"), memo.isEmpty() ? SqlValue() : SqlValue(memo));
    // An active product carries no deactivation date, whatever the date field still shows.
    if (ckbProdAtivo->isChecked())
        p.setValue(QStringLiteral("PRO_DTDESATIVACAO"), SqlValue());
    else {
        const QDate d = QDate::fromString(dedDtDesat->text(), QStringLiteral("dd/MM/yyyy"));
        // An inactive product always gets a date: the one typed if it parses, today's otherwise.
        p.setValue(QStringLiteral("PRO_DTDESATIVACAO"), d.isValid() ? d : QDate::currentDate());
    }
    p.setValue(QStringLiteral("PRO_CODIGO"), codigo());
    // Without a selection the column is not touched and keeps its present value, also for the next
    // two combos. The scale's print type further down differs: there no selection is written as
    // null.
    if (cbxRegistrar->currentIndex() >= 0)
        p.setValue(QStringLiteral("PRO_REGISTRAR"), cbxRegistrar->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"));
    if (cbxPRO_IAT->currentIndex() >= 0)
        r.setValue(QStringLiteral("PRO_IAT"), cbxPRO_IAT->currentIndex() == 0 ? QStringLiteral("A") : QStringLiteral("T"));
    if (cbxPRO_IPPT->currentIndex() >= 0)
        r.setValue(QStringLiteral("PRO_IPPT"), cbxPRO_IPPT->currentIndex() == 0 ? QStringLiteral("P") : QStringLiteral("T"));
    const int tipo = cbxPRO_TIPOITEM->currentIndex();
    r.setValue(QStringLiteral("PRO_TIPOITEM"), tipo == 11 ? 99 : tipo);
    const int bal = cbxPRO_BALTIPOIMPRESSAO->currentIndex();
    r.setValue(QStringLiteral("PRO_BALTIPOIMPRESSAO"), bal < 0 ? SqlValue() : SqlValue(bal == 0 ? QStringLiteral("P") : QStringLiteral("U")));
    // Both rows take their key from codigo(), so the store row stays tied to the product row.
    r.setValue(QStringLiteral("PRO_CODIGO"), codigo());
    // The scale label's portion (the nutrition dialog) is part of the store row.
    CadProdInfoNutr::PorcaoNaLinha(r, dadosBalanca.porcao);
    // Posting comes last because it ends the edit: the portion above is still written into the
    // open store row.
    r.Post();
    p.Post();
}
