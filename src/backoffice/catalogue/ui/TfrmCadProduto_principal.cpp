// Sub-products (a main product above them) and reference products on the product screen.
#include "backoffice/catalogue/ui/TfrmCadProduto.h"

#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

// Ties the product on screen to a main product or to a reference product and keeps the fields that
// depend on that link in step. Leaving the main product field runs ValidarProdPrincipal first and
// then ApresentarProdPrincipal, which copies the main product's group and its price or levels and
// disables what the main product decides. The two prices kept there, valorPrincipal and
// valorProprio, are what ckbConsidValorClick switches between. PopularRegFilhos and
// AtualFlagCallSinc go the other way, down to the sub-products, through the product module's own
// component. A reference product instead locks whole tabs.
bool TfrmCadProduto::ApresentarProdPrincipal(int &estadoProd)
{
    TMDCore &md = ModuloAtual();
    // Empty or non-numeric text converts to 0, and the test below then skips the query and takes
    // the same path as an unknown code.
    const int principal = dbedtCodProdPrinc->text().trimmed().toInt();
    DataSetPtr ds;
    if (principal <= 0
        || MDDatabase(md).Consultar(QStringLiteral("SELECT P.PRO_CODIGOPRINCIPAL, P.PRO_DESCRICAO, P.PRO_ATIVO, P.GRP_CODIGO, N.PNI_NIVEL, "
                                       "N.PNI_DESCRICAO, N.PNI_VALOR, N.PNI_VALOR AS PNI_VALORPO, N.PNI_ATIVO, N.PNI_DTDESATIVACAO FROM CADPRODUTO P LEFT JOIN "
                                       "CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                                       "WHERE P.LOJ_CODIGO = :L AND P.PRO_CODIGO = :P ORDER BY N.PNI_NIVEL"),
                        ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"P", principal}}) != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        edtPRODPRINCIPAL_DESCRICAO->clear();
        estadoProd = 0;
        // Without a main product the group and price are the product's own again. Synchronisation
        // still keeps the group code closed, and the price too unless bCFG_SINCALTPRECO allows
        // changing it.
        dbedtCodGrupo->setEnabled(!MDConfigFiscal(md).gb_Sincronismo);
        edtGRP_DESCRICAO->setEnabled(true);
        dbeValor->setEnabled(!MDConfigFiscal(md).gb_Sincronismo || MDSettings(md).bCFG_SINCALTPRECO);
        return false;
    }
    ds->First();
    // 2 marks an inactive main product. It is still shown and the result is still true;
    // dbedtCodProdPrincExit decides whether to refuse it.
    estadoProd = ds->FieldByName(QStringLiteral("PRO_ATIVO")).asString() == QLatin1String("N") ? 2 : 0;
    edtPRODPRINCIPAL_DESCRICAO->setText(ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed());
    dbedtCodGrupo->setText(ds->FieldByName(QStringLiteral("GRP_CODIGO")).asString());
    mostrarGrupo();
    ClientDataSet &n = m_produto->cdsCadProdutoNivel;
    if (bUmNivel) {
        // The rows come ordered by level, so this is the price of the lowest one.
        valorPrincipal = ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency();
        // The product's own price is saved before the field is overwritten, and just while none is
        // held. With 12.00 in the field and a main price of 10.00, the first call keeps 12.00 and
        // may show 10.00; a second call then finds 10.00 in the field but leaves the saved 12.00
        // alone.
        if (valorProprio.isZero())
            valorProprio = Currency::fromString(dbeValor->text().isEmpty() ? QStringLiteral("0") : dbeValor->text());
        if (ckbPRO_CONSIDVLRPRODPRINCIPAL->isChecked())
            dbeValor->setText(valorPrincipal.format(QStringLiteral("#,##0.00")));
    } else if (n.Active()) {
        // The sub-product takes the main product's levels.
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // The left join returns one row with null level columns for a main product that has no
            // levels, so the product is still found but there is nothing to copy.
            const SqlValue nivel = ds->FieldByName(QStringLiteral("PNI_NIVEL"));
            if (nivel.isNull())
                continue;
            // Matching by level number makes a repeated call update the rows instead of adding
            // duplicates. Levels that exist just in the sub-product are not visited and stay as
            // they are.
            if (n.Locate(QStringLiteral("PNI_NIVEL"), {nivel}))
                n.Edit();
            else {
                n.Append();
                n.setValue(QStringLiteral("LOJ_CODIGO"), loja());
                // A new row gets the sub-product's own key, not the main product's, since it will
                // be saved as a level of the product on screen.
                n.setValue(QStringLiteral("PRO_CODIGO"), codigo());
                n.setValue(QStringLiteral("PNI_NIVEL"), nivel);
            }
            const bool ativo = ds->FieldByName(QStringLiteral("PNI_ATIVO")).asString() == QLatin1String("S");
            n.setValue(QStringLiteral("PNI_DESCRICAO"), ds->FieldByName(QStringLiteral("PNI_DESCRICAO")));
            n.setValue(QStringLiteral("PNI_VALOR"), ds->FieldByName(QStringLiteral("PNI_VALOR")));
            n.setValue(QStringLiteral("PNI_VALORPO"), ds->FieldByName(QStringLiteral("PNI_VALORPO")));
            n.setValue(QStringLiteral("PNI_ATIVO"), ds->FieldByName(QStringLiteral("PNI_ATIVO")));
            // An active level is given no deactivation date, even if the main product's row still
            // has one.
            n.setValue(QStringLiteral("PNI_DTDESATIVACAO"),
                       ativo ? SqlValue() : ds->FieldByName(QStringLiteral("PNI_DTDESATIVACAO")));
            n.Post();
        }
        atualizarNiveis();
    }
    dbedtCodGrupo->setEnabled(false);
    edtGRP_DESCRICAO->setEnabled(false);
    dbeValorCombo->setEnabled(false);
    // The price stays open when the sub-product doesn't follow the main product's price.
    dbeValor->setEnabled(!ckbPRO_CONSIDVLRPRODPRINCIPAL->isChecked());
    return true;
}

// Checks the typed code against the links already stored and returns false after telling the user
// why. An empty field is valid. A main product that doesn't exist also passes here;
// dbedtCodProdPrincExit reports it after ApresentarProdPrincipal fails to find it.
bool TfrmCadProduto::ValidarProdPrincipal()
{
    TMDCore &md = ModuloAtual();
    const QString t = dbedtCodProdPrinc->text().trimmed();
    if (t.isEmpty()) {
        // Following the main product's price has no meaning without a main product.
        ckbPRO_CONSIDVLRPRODPRINCIPAL->setEnabled(false);
        return true;
    }
    if (!MDConfigFiscal(md).gb_Sincronismo)
        ckbPRO_CONSIDVLRPRODPRINCIPAL->setEnabled(true);
    const int principal = t.toInt();
    const int proprio = codigo();
    // The links are looked up in the default store when one is set, otherwise in the current
    // store.
    const int lojaPadrao = MDIdentity(md).iLojaPadrao > 0 ? MDIdentity(md).iLojaPadrao : loja();
    if (principal == proprio) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto principal não pode ser igual ao sub-produto. "));
        edtCodigo()->setFocus();
        return false;
    }
    // Returns 0 both for a product with nothing above it and for one that isn't found, so callers
    // need existe to tell them apart. A failed query counts as not found.
    auto principalDe = [&](int produto, bool &existe) -> int {
        DataSetPtr ds;
        existe = false;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT PRO_CODIGOPRINCIPAL FROM CADPRODUTO WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P"), ds,
                         TMDDatabase::ibtAuxiliar, {{"L", lojaPadrao}, {"P", produto}}) != TMDDatabase::rsOk
            || ds->IsEmpty())
            return 0;
        existe = true;
        return int(ds->Field(0).asInteger());
    };
    bool existe = false;
    // Refuses a direct loop: with product 20 on screen and 30 typed, 30 must not already have 20
    // as its main product. The call stands on the left of && because it is what sets existe.
    if (principalDe(principal, existe) == proprio && existe) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto principal inválido. Já possui relação de dependência com o produto."));
        dbedtCodProdPrinc->setFocus();
        return false;
    }
    const QString excedeu = QStringLiteral("Produto inválido. Excedeu a quantidade máxima de níveis de sub-produto.");
    int n = 0;
    QSet<int> vistos;
    // Climbs from the typed main product and counts the products found in n. If 30 is typed, 30 is
    // under 20 and 20 is under nothing, n ends at 2; if 20 is under 10 as well, n reaches 3 and
    // the loop stops, which is already too deep. vistos ends the climb when stored links form a
    // loop.
    for (int atual = principal; atual > 0 && !vistos.contains(atual) && n <= 2;) {
        vistos.insert(atual);
        const int acima = principalDe(atual, existe);
        if (!existe)
            break;
        ++n;
        atual = acima;
    }
    if (n > 2) {
        Untfuncoes::Mensagem(kAtencao, excedeu);
        edtCodigo()->setFocus();
        return false;
    }
    // With two products above, this one is the third and last step allowed, so it may not have
    // sub-products of its own. In the case of 20 above 30, product 40 is accepted under 30 unless
    // some product already names 40 as its main one.
    if (n == 2) {
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 PRO_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = :L AND PRO_CODIGOPRINCIPAL = :P"),
                         ds, TMDDatabase::ibtAuxiliar, {{"L", lojaPadrao}, {"P", proprio}}) == TMDDatabase::rsOk
            && !ds->IsEmpty()) {
            Untfuncoes::Mensagem(kAtencao, excedeu);
            edtCodigo()->setFocus();
            return false;
        }
    }
    return true;
}

// A failed query gives false, the same answer as having no sub-products.
bool TfrmCadProduto::TemFilhos()
{
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 PRO_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = :L AND "
                                                     "PRO_CODIGOPRINCIPAL = :P"),
                                      ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"P", codigo()}}) == TMDDatabase::rsOk
        && !ds->IsEmpty();
}

// Writes the price in the field to sub-products up to two steps down, following just those flagged
// to use the main product's price. If 20 is under 10 and 30 under 20, both flagged, saving 10
// reprices both; if 20 isn't flagged, 30 keeps its price even when flagged itself. The outcome of
// the update is discarded, so the caller learns nothing of a failure.
void TfrmCadProduto::PopularRegFilhos()
{
    if (!bUmNivel)
        return; // with several levels each sub-product keeps the prices of its own levels: the one
                // "Valor" written into all of them would flatten the level prices
    const Currency valor = Currency::fromString(dbeValor->text().isEmpty() ? QStringLiteral("0") : dbeValor->text());
    (void)MDDatabase->ExecutarSQL(
        QStringLiteral("UPDATE CADPRODUTONIVEL SET PNI_VALOR = :V WHERE LOJ_CODIGO = :L AND PRO_CODIGO IN (SELECT F.PRO_CODIGO "
                       "FROM CADPRODUTO F WHERE F.LOJ_CODIGO = :L AND F.PRO_CONSIDVLRPRODPRINCIPAL = 'S' AND (F.PRO_CODIGOPRINCIPAL = :P "
                       "OR F.PRO_CODIGOPRINCIPAL IN (SELECT S.PRO_CODIGO FROM CADPRODUTO S WHERE S.LOJ_CODIGO = :L AND "
                       "S.PRO_CODIGOPRINCIPAL = :P AND S.PRO_CONSIDVLRPRODPRINCIPAL = 'S')))"),
        0, m_produto->componente(), {{"V", valor}, {"L", loja()}, {"P", codigo()}});
}

// Marks the given product and, below it, each sub-product reached through links that follow the
// main price. The starting product is marked whatever its own flag says. fila holds the codes
// still to visit, so the depth isn't limited as it is in PopularRegFilhos.
void TfrmCadProduto::AtualFlagCallSinc(int cod)
{
    TMDCore &md = ModuloAtual();
    QList<int> fila{cod};
    QSet<int> vistos;
    while (!fila.isEmpty()) {
        const int atual = fila.takeFirst();
        // A product can be queued twice, and stored links could form a loop; skipping known codes
        // is what guarantees the walk ends.
        if (vistos.contains(atual))
            continue;
        vistos.insert(atual);
        (void)MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADPRODUTO SET PRO_CALLSINCRONIZADO = 'N' WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P"),
                             0, m_produto->componente(), {{"L", loja()}, {"P", atual}});
        DataSetPtr ds;
        // A null flag counts as "N", so that sub-product and what hangs below it are left out.
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT PRO_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = :L AND PRO_CODIGOPRINCIPAL = :P AND "
                                        "COALESCE(PRO_CONSIDVLRPRODPRINCIPAL, 'N') = 'S'"),
                         ds, m_produto->componente(), {{"L", loja()}, {"P", atual}}) == TMDDatabase::rsOk)
            for (ds->First(); !ds->Eof(); ds->Next())
                fila << int(ds->Field(0).asInteger());
    }
}

void TfrmCadProduto::dbedtCodProdPrincExit()
{
    TMDCore &md = ModuloAtual();
    if (!ValidarProdPrincipal()) {
        dbedtCodProdPrinc->setFocus();
        return;
    }
    const QString t = dbedtCodProdPrinc->text().trimmed();
    // Where the focus is going (the widget that takes it is already the focused one when the
    // field hears that it lost it); none when the window itself lost it.
    QWidget *const destino = QApplication::focusWidget();
    if (t.isEmpty()) {
        edtPRODPRINCIPAL_DESCRICAO->clear();
        // A disabled group is the sign that a main product may have locked the fields, so they are
        // opened again by the same rules ApresentarProdPrincipal uses when it finds none.
        if (!dbedtCodGrupo->isEnabled()) {
            dbedtCodGrupo->setEnabled(!MDConfigFiscal(md).gb_Sincronismo);
            edtGRP_DESCRICAO->setEnabled(true);
            dbeValor->setEnabled(!MDConfigFiscal(md).gb_Sincronismo || MDSettings(md).bCFG_SINCALTPRECO);
            // Tab skipped the group while it was disabled: it is the next field again.
            if (destino == dbeDescricao && dbedtCodGrupo->isEnabled())
                dbedtCodGrupo->setFocus(Qt::TabFocusReason);
        }
        return;
    }
    // Catches zero, negative and non-numeric codes before the lookup, so they get their own
    // message.
    if (t.toInt() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código inválido."));
        dbedtCodProdPrinc->clear();
        dbedtCodProdPrinc->setFocus();
        return;
    }
    const bool existe = ApresentarProdPrincipal(iEstadoProd);
    // An inactive main product is refused just while this product is active; an inactive product
    // may stay under an inactive one.
    if (!existe || (iEstadoProd == 2 && ckbProdAtivo->isChecked())) {
        Untfuncoes::Mensagem(kAtencao, existe ? QStringLiteral("Produto inativo e inválido.") : QStringLiteral("Produto não cadastrado."));
        dbedtCodProdPrinc->clear();
        edtPRODPRINCIPAL_DESCRICAO->clear();
        dbedtCodProdPrinc->setFocus();
        dbedtCodProdPrinc->selectAll();
        return;
    }
    // The main product takes the group away: a focus left on it (or lost) goes on from the field.
    if (destino == dbedtCodGrupo || destino == nullptr)
        for (QWidget *w = dbedtCodProdPrinc->nextInFocusChain(); w && w != dbedtCodProdPrinc; w = w->nextInFocusChain())
            if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                // The focus chain is circular, so the search ends at the first usable field or on
                // coming back to where it began. Widgets of other windows and hidden, disabled or
                // non-Tab ones are passed over.
                w->setFocus(Qt::TabFocusReason);
                break;
            }
}

// Swaps the price shown without asking the database, using the two values ApresentarProdPrincipal
// stored for a product with a single level.
void TfrmCadProduto::ckbConsidValorClick()
{
    if (ckbPRO_CONSIDVLRPRODPRINCIPAL->isChecked()) {
        dbeValor->setEnabled(false);
        dbeValor->setText(valorPrincipal.format(QStringLiteral("#,##0.00")));
    } else {
        dbeValor->setEnabled(true);
        dbeValor->setText(valorProprio.format(QStringLiteral("#,##0.00")));
    }
}

void TfrmCadProduto::bloquearReferencia(bool bloquear)
{
    // Unlocking doesn't open everything: the levels tab stays closed for a product with a single
    // level.
    for (QWidget *pg : {tsImpostos1, tsImpostos2, tsBalanca, tsConfiguracoes, tsNiveis})
        pg->setEnabled(!bloquear && (pg != tsNiveis || !bUmNivel));
    // These controls have a second condition, so under synchronisation they remain disabled even
    // when no reference product is set.
    for (QWidget *w : {static_cast<QWidget *>(cbxPRO_IAT), static_cast<QWidget *>(cbxPRO_IPPT),
                       static_cast<QWidget *>(ckbPRO_CONSIDVLRPRODPRINCIPAL), static_cast<QWidget *>(ckbPRO_COMPAUTOMATICAMENTE),
                       static_cast<QWidget *>(ckbPRO_MIXPRODUTO), static_cast<QWidget *>(ckbAcompanhamento)})
        w->setEnabled(!bloquear && !MDConfigFiscal->gb_Sincronismo);
    for (QLabel *l : lblMensProdRefe)
        l->setVisible(bloquear);
}

// Looks up the reference product and locks or frees the dependent parts of the screen. The name is
// cleared first, so no exit path leaves the name of an earlier code beside a new one.
void TfrmCadProduto::dbedtCodiProdRefeExit()
{
    edtPRODREFERENCIA_DESCRICAO->clear();
    const int ref = dbedtCodiProdRefe->text().trimmed().toInt();
    if (ref <= 0) {
        bloquearReferencia(false);
        dbedtCodiProdRefe->clear();
        return;
    }
    DataSetPtr ds;
    // The search has no store condition and takes the first match. If the query fails, the typed
    // code and the present locks stay as they are.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 PRO_CODIGO, PRO_DESCRICAO FROM CADPRODUTO WHERE PRO_CODIGO = :P"), ds,
                                   TMDDatabase::ibtAuxiliar, {{"P", ref}}) != TMDDatabase::rsOk)
        return;
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código de produto de referência inválido. Verifique!"));
        dbedtCodiProdRefe->clear();
        dbedtCodiProdRefe->setFocus();
        // An unknown code ends like an empty field, with the locks released.
        bloquearReferencia(false);
        return;
    }
    edtPRODREFERENCIA_DESCRICAO->setText(ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed());
    bloquearReferencia(true);
}
