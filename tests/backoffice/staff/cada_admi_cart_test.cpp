// Card administrators and currencies: saved, refused and audited as their screens say.
#include "CadTiposFinalizadoresFixture.h"

#include "backoffice/staff/ui/TfrmCadMoeda.h"
#include "backoffice/staff/ui/TfrmCadTiposFinalizadoresSugestaoECF.h"
#include "backoffice/staff/ui/TfrmCadaAdmiCart.h"
#include "support/CampoCnpj.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>

namespace {

// Serves several registration screens with the same steps, so the form class, its access name and
// its counter are given by each test.
class CadaAdmiCart : public CadTiposFinalizadoresFixture
{
protected:
    template <class Tela>
    std::unique_ptr<Tela> abrir(const char *frm, const char *controle)
    {
        // Set before the form is built, since these settings are shared and would otherwise still
        // be those of the screen opened last.
        Untcadpadrao::SetFrmName(QLatin1String(frm));
        Untcadpadrao::SetCodControle(QLatin1String(controle));
        auto f = std::make_unique<Tela>();
        f->show();
        return f;
    }
    // Takes the base form, so one helper loads a code on any of these screens.
    void carregar(TCadPadrao &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        f.AnalisarModoTabela(false);
    }
};

TEST_F(CadaAdmiCart, AnAdministratorIsStoredAsTypedInactiveUnlessTicked)
{
    auto f = abrir<TfrmCadaAdmiCart>("frmCadaAdmiCart", "ADM_CODIGO");
    // Without a counter the proposal is 1, although administrator 1 is already stored; that is why
    // F3 finds a record and asks.
    ASSERT_EQ(f->edtCodigo()->text(), "1"); // no counter yet
    // Code 1 exists: "Incluir [F3]" asks before changing it; No goes back to the code.
    prompter.responder(false, "Já existe Administradora com o código 1. Deseja alterá-lo?");
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'B');

    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_FALSE(f->chkAtivo->isChecked());
    f->edtRazaSoci->setFocus();
    // Sent as key presses, since the conversion to capitals is part of what is checked.
    digitar(f.get(), "cielo s.a.");
    EXPECT_EQ(f->edtRazaSoci->text(), "CIELO S.A.");
    // An untouched CNPJ keeps the mask's punctuation; Enter in it saves.
    f->mkeCPFCNPJ->setFocus();
    prompter.responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    // In SQL, joining with a null gives null, so this one comparison also proves that none of the
    // three columns was left null.
    EXPECT_EQ(ler("SELECT ADM_RAZAOSOCIAL || '|' || ADM_CPFCNPJ || '|' || ADM_ATIVO FROM CADADMINISTRADORA "
                  "WHERE LOJ_CODIGO = 1 AND ADM_CODIGO = 2").asString(),
              "CIELO S.A.|  .   .   /    -  |N");
    EXPECT_EQ(md.ExibirControle(1, "ADM_CODIGO"), 2);

    // A required company name; then the delete sets the counter back.
    carregar(*f, 2);
    f->edtRazaSoci->clear();
    prompter.esperarMensagem(QStringLiteral("Existem campo(s) obrigatorio(s) não preenchidos.\rDigite a Razão Social"));
    tecla(f.get(), Qt::Key_F5);
    f->edtRazaSoci->setText("CIELO");
    prompter.responder(true, "Confirma Exclusão?");
    tecla(f.get(), Qt::Key_F4);
    EXPECT_TRUE(ler("SELECT ADM_CODIGO FROM CADADMINISTRADORA WHERE ADM_CODIGO = 2").isNull());
    // Deleting the last code takes the counter from 2 back to 1, so code 2 can be proposed again.
    EXPECT_EQ(md.ExibirControle(1, "ADM_CODIGO"), 1);
    // Action 1 is the insertion and 3 the deletion. The refused save between them leaves no audit
    // row.
    EXPECT_EQ(auditoria(156), (QStringList{"1", "3"}));
}

// The administrator's CNPJ takes the 2026 form, letters in its first twelve places, and is stored
// as the field shows it.
TEST_F(CadaAdmiCart, TheCnpjTakesItsAlphanumericForm)
{
    auto f = abrir<TfrmCadaAdmiCart>("frmCadaAdmiCart", "ADM_CODIGO");
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    ConferirCampoCnpj(f->mkeCPFCNPJ);
    f->edtRazaSoci->setText(QStringLiteral("REDE NOVA"));
    // The field is emptied and the cursor put at the start, so that the fourteen characters typed
    // next fill the mask from its first place.
    f->mkeCPFCNPJ->clear();
    f->mkeCPFCNPJ->setCursorPosition(0);
    f->mkeCPFCNPJ->setFocus();
    // The mask adds the punctuation and the letters become capitals: 12abc34501de plus the check
    // digits 35 gives 12.ABC.345/01DE-35.
    digitar(f->mkeCPFCNPJ, QStringLiteral("12abc34501de35"));
    prompter.responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(ler("SELECT ADM_CPFCNPJ FROM CADADMINISTRADORA WHERE LOJ_CODIGO = 1 AND ADM_CODIGO = 2").asString(), "12.ABC.345/01DE-35");
}

TEST_F(CadaAdmiCart, AViewOnlyUserGetsTheRefusalForANewCode)
{
    // The user is changed before the form is opened, so the form works with BETO's access from the
    // start.
    md.sUSU_NOME = QStringLiteral("BETO");
    prompter.esperarMensagem("PERMISSÃO NÃO CONCEDIDA");
    auto f = abrir<TfrmCadaAdmiCart>("frmCadaAdmiCart", "ADM_CODIGO");
    carregar(*f, 5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

TEST_F(CadaAdmiCart, ACurrencyStartsActiveAndProposesTodayWhenDeactivated)
{
    auto f = abrir<TfrmCadMoeda>("frmCadMoeda", "MOE_CODIGO");
    // An empty code or 0 and Enter do nothing (no message either).
    for (const char *codigo : {"", "0"}) {
        f->edtCodigo()->setText(QString::fromLatin1(codigo));
        f->AnalisarModoTabela(false);
        EXPECT_EQ(f->cEstadoTabela, 'B') << codigo;
    }

    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_TRUE(f->ckbAtivo->isChecked());
    // The deactivation date is closed while the currency is active, and the row is then stored
    // with a null date.
    EXPECT_FALSE(f->dedDesativacao->isEnabled());
    f->edtNome->setText("DÓLAR");
    f->edtMOE_SIMBOLO->setText("US$");
    f->ckbMOE_EXIBIRTOTALCUPOM->setChecked(true);
    prompter.responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    // Name DÓLAR, symbol US$, then S for active and S for shown in the coupon total.
    EXPECT_EQ(ler("SELECT MOE_NOME || MOE_SIMBOLO || MOE_ATIVO || MOE_EXIBIRTOTALCUPOM FROM CADMOEDA WHERE MOE_CODIGO = 2").asString(),
              "DÓLARUS$SS");
    EXPECT_TRUE(ler("SELECT MOE_DTDESATIVACAO FROM CADMOEDA WHERE MOE_CODIGO = 2").isNull());

    // Deactivated: the row stays, with today as its date, and the coupon total stops showing it.
    prompter.responder(true, "Já existe Moeda com o código 2. Deseja alterá-la?");
    f->edtCodigo()->setText("2");
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    // Unticking the box opens the date field and proposes today in it.
    f->ckbAtivo->click();
    EXPECT_TRUE(f->dedDesativacao->isEnabled());
    EXPECT_EQ(f->dedDesativacao->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    prompter.responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(ler("SELECT MOE_DTDESATIVACAO FROM CADMOEDA WHERE MOE_CODIGO = 2").asDate(), QDate::currentDate());
    // ler gives null when no row matches, so this shows that no currency is both active and shown
    // in the coupon total.
    EXPECT_TRUE(ler("SELECT MOE_CODIGO FROM CADMOEDA WHERE MOE_ATIVO = 'S' AND MOE_EXIBIRTOTALCUPOM = 'S'").isNull());
    EXPECT_EQ(auditoria(18), (QStringList{"1", "2"}));

    // An inactive currency keeps the day it was deactivated through later changes.
    sql("UPDATE CADMOEDA SET MOE_DTDESATIVACAO = '2026-03-10' WHERE MOE_CODIGO = 2");
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->dedDesativacao->text(), "10/03/2026");
    f->edtMOE_SIMBOLO->setText("USD");
    prompter.responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(ler("SELECT MOE_DTDESATIVACAO FROM CADMOEDA WHERE MOE_CODIGO = 2").asDate(), QDate(2026, 3, 10));

    // Name and symbol are required.
    carregar(*f, 3);
    // Name and symbol are both empty, but only the name's message is expected: the save stops at
    // the first missing field.
    prompter.esperarMensagem(QStringLiteral("Existem campo(s) obrigatorio(s) não preenchidos.\rDigite o nome da moeda. "));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_TRUE(ler("SELECT MOE_CODIGO FROM CADMOEDA WHERE MOE_CODIGO = 3").isNull());
}

TEST_F(CadaAdmiCart, APaymentFormSuggestionIsSavedByEnterInItsName)
{
    auto f = abrir<TfrmCadTiposFinalizadoresSugestaoECF>("frmCadTiposFinalizadoresSugestaoECF", "FSG_CODIGO");
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    f->edtNome->setText("Cartao");
    f->edtNome->setFocus();
    // Enter in the name starts the save, so the confirmation must already be queued.
    prompter.responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(ler("SELECT FSG_NOME FROM CADFINALIZADORSUGESTAO WHERE LOJ_CODIGO = 1 AND FSG_CODIGO = 1").asString(), "Cartao");
    EXPECT_EQ(auditoria(17), QStringList{"1"});
}

// A view-only user may begin a suggestion and is refused only when saving it; the administrators'
// screen still refuses a new code at once.
TEST_F(CadaAdmiCart, AViewOnlyUserReachesANewSuggestionAndIsRefusedAtTheSave)
{
    md.sUSU_NOME = QStringLiteral("BETO");
    // Updates BETO's permission row for the screen if there is one and inserts it otherwise, so it
    // works whatever permissions the base setup gave.
    sql("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'BETO', "
             "'frmCadTiposFinalizadoresSugestaoECF', '1') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)");
    sql("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'BETO', "
             "'frmCadaAdmiCart', '1') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)");
    {
        auto f = abrir<TfrmCadTiposFinalizadoresSugestaoECF>("frmCadTiposFinalizadoresSugestaoECF", "FSG_CODIGO");
        ASSERT_EQ(f->iPermissao, 1);
        tecla(f.get(), Qt::Key_F3);
        ASSERT_EQ(f->cEstadoTabela, 'I');
        f->edtNome->setText("PIX");
        prompter.esperarMensagem(semAcesso());
        tecla(f.get(), Qt::Key_F5);
        // A save refused for access ends the insertion and returns to 'B', unlike one refused for
        // a missing field, which leaves the form open for correction.
        EXPECT_EQ(f->cEstadoTabela, 'B');
        EXPECT_TRUE(ler("SELECT FSG_NOME FROM CADFINALIZADORSUGESTAO WHERE LOJ_CODIGO = 1 AND FSG_CODIGO = 1").isNull());
    }
    // The suggestion form was closed with its block before abrir replaces the shared form name and
    // counter.
    auto f = abrir<TfrmCadaAdmiCart>("frmCadaAdmiCart", "ADM_CODIGO");
    ASSERT_EQ(f->iPermissao, 1);
    prompter.esperarMensagem(QStringLiteral("PERMISSÃO NÃO CONCEDIDA"));
    // Code 7 is new, so here the same view access is refused on loading, before any field can be
    // filled.
    carregar(*f, 7);
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

} // namespace
