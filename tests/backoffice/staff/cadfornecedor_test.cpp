// Suppliers with their document checked and the log of changed fiscal fields, and the
// operation natures of the invoices.
#include "TelasPessoasFixture.h"

#include "backoffice/staff/ui/TfrmCadFornecedor.h"
#include "backoffice/staff/ui/TfrmCadNaturezaOP.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "support/CampoCnpj.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Adds to the common store what supplier tests need: full access to the supplier screen and two
// cities.
class CadFornecedor : public TelasPessoasFixture
{
protected:
    void SetUp() override
    {
        // The base setup must run first, because the update below changes a permission row that it
        // inserts.
        TelasPessoasFixture::SetUp();
        sql("UPDATE CADPERFILPERMISSAO SET PER_TIPOACESSO = '2' WHERE PRG_FORM = 'frmCadFornecedor'");
        // Only 12 and 15 are added, which leaves 99 free to serve as an unknown city.
        sql("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (12, 'SANTOS', 'SP')");
        sql("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (15, 'CAMPINAS', 'SP')");
    }
    std::unique_ptr<TfrmCadFornecedor> abrir()
    {
        Untcadpadrao::SetCodControle("FOR_CODIGO");
        Untcadpadrao::SetFrmName("frmCadFornecedor");
        auto f = std::make_unique<TfrmCadFornecedor>();
        f->show();
        return f;
    }
    // Returns the change log of supplier 1 as "sequence/field/previous content", read over its own
    // attachment, so only committed entries appear.
    QStringList alteracoes()
    {
        QStringList out;
        auto att = banco.anexar();
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, "SELECT FOR_SEQUENCIA, FOR_CAMPO, FOR_ANTERIOR, FOR_ALTERACAO FROM CADFORNECEDORALTERACAO "
                                  "WHERE LOJ_CODIGO = 1 AND FOR_CODIGO = 1 ORDER BY FOR_SEQUENCIA");
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // This has to be EXPECT and not ASSERT, since an ASSERT returns without a value and
            // this function returns a list.
            EXPECT_EQ(ds->FieldByName("FOR_ALTERACAO").asDate(), QDate::currentDate());
            out << QStringLiteral("%1/%2/%3").arg(ds->FieldByName("FOR_SEQUENCIA").asString(), ds->FieldByName("FOR_CAMPO").asString(),
                                                  ds->FieldByName("FOR_ANTERIOR").asString());
        }
        tr->commit();
        return out;
    }
};

// A company supplier's CNPJ takes the 2026 form, as every CNPJ field does.
TEST_F(CadFornecedor, TheCnpjTakesItsAlphanumericForm)
{
    auto f = abrir();
    f->btnIncluirClick();
    ASSERT_EQ(f->cEstadoTabela, 'I');
    ConferirCampoCnpj(f->campo("FOR_CNPJ"));
}

// The check digits are verified (not only the mask): a wrong CNPJ must not reach the participant
// records of the fiscal files.
TEST_F(CadFornecedor, DocumentIsCheckedByItsKindAndDigits)
{
    auto f = abrir();
    f->btnIncluirClick();
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_EQ(f->cbxPessoa()->currentText(), "JURIDICA");
    f->campo("FOR_RAZAOSOCIAL")->setText("LATICÍNIOS SERRA AZUL LTDA");
    f->campo("FOR_FANTASIA")->setText("SERRA AZUL");
    // The valid check digits for this number are 81, so only the last digit is wrong and the mask
    // alone would accept it.
    f->campo("FOR_CNPJ")->setText("11.222.333/0001-82");
    prompter.esperarMensagem("Número do CNPJ inválido.");
    f->btnSalvarClick();
    EXPECT_EQ(f->cEstadoTabela, 'I');

    // A CPF under the legal-person kind is refused too; as a natural person it is taken.
    f->campo("FOR_CNPJ")->setText("529.982.247-25");
    prompter.esperarMensagem("Número do CNPJ inválido.");
    f->btnSalvarClick();
    // The kind is changed before the number is set, because the mask follows it: the eleven bare
    // digits then show as 529.982.247-25, the form in which they are stored.
    f->cbxPessoa()->setCurrentIndex(1);
    f->campo("FOR_CNPJ")->setText("52998224725");
    EXPECT_EQ(f->campo("FOR_CNPJ")->displayText(), "529.982.247-25");
    prompter.responder(true, "Confirma a inclusão?");
    f->btnSalvarClick();
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(ler("SELECT FOR_CNPJ FROM CADFORNECEDOR WHERE LOJ_CODIGO = 1 AND FOR_CODIGO = 1").asString(), "529.982.247-25");
    EXPECT_EQ(ler("SELECT FOR_PESSOA FROM CADFORNECEDOR WHERE LOJ_CODIGO = 1 AND FOR_CODIGO = 1").asString(), "F");
    // A city left empty is stored as null and does not stop the save.
    EXPECT_TRUE(ler("SELECT CID_CODIGO FROM CADFORNECEDOR WHERE LOJ_CODIGO = 1 AND FOR_CODIGO = 1").isNull());
    EXPECT_EQ(md.ExibirControle(1, "FOR_CODIGO"), 1);
}

TEST_F(CadFornecedor, ChangedFiscalFieldsAreLoggedWithTheirPreviousContent)
{
    sql("INSERT INTO CADFORNECEDOR (LOJ_CODIGO, FOR_CODIGO, FOR_PESSOA, FOR_RAZAOSOCIAL, FOR_FANTASIA, FOR_CNPJ, FOR_BAIRRO, "
        "CID_CODIGO, FOR_FONE) VALUES (1, 1, 'J', 'SERRA AZUL LTDA', 'SERRA', '11.222.333/0001-81', 'CENTRO', 12, '1111')");
    // Four earlier entries take sequences 1 to 4, so the screen's own entries have to continue
    // from 5.
    for (int s = 1; s <= 4; ++s)
        sql("INSERT INTO CADFORNECEDORALTERACAO (LOJ_CODIGO, FOR_CODIGO, FOR_SEQUENCIA, FOR_CAMPO, FOR_ANTERIOR, FOR_ALTERACAO) "
            "VALUES (1, 1, :S, 3, 'ANTIGA', CURRENT_DATE)", {{"S", s}});
    auto f = abrir();
    // Each save returns the form to the code field, so the supplier is loaded again before every
    // change.
    auto editar = [&] {
        f->edtCodigo()->setText("1");
        f->AnalisarModoTabela(false);
        ASSERT_EQ(f->cEstadoTabela, 'E');
    };
    // Trade name, telephone and kind are not logged; nor is a save without change.
    editar();
    EXPECT_EQ(f->edtCidade()->text(), "SANTOS SP");
    f->campo("FOR_FANTASIA")->setText("SERRA AZUL");
    f->campo("FOR_FONE")->setText("2222");
    prompter.responder(true, "Confirma a alteração?");
    f->btnSalvarClick();
    EXPECT_EQ(alteracoes().size(), 4);

    editar();
    f->campo("FOR_RAZAOSOCIAL")->setText("LATICÍNIOS SERRA AZUL LTDA");
    f->campo("FOR_BAIRRO")->setText("JARDIM");
    // The city is changed by its code; the log keeps the old code, 12, and not the name SANTOS.
    f->campo("CID_CODIGO")->setText("15");
    prompter.responder(true, "Confirma a alteração?");
    f->btnSalvarClick();
    const QStringList log = alteracoes();
    ASSERT_EQ(log.size(), 7);
    // Skips the four prepared entries. One save gives three rows in sequence: 5 for the company
    // name (field 3), 6 for the district (field 13) and 7 for the city (field 14), each with its
    // content before the change.
    EXPECT_EQ(log.mid(4), (QStringList{"5/3/SERRA AZUL LTDA", "6/13/CENTRO", "7/14/12"}));
    EXPECT_EQ(ler("SELECT FOR_FANTASIA FROM CADFORNECEDOR WHERE LOJ_CODIGO = 1 AND FOR_CODIGO = 1").asString(), "SERRA AZUL");

    // An unknown city stops the save before the question.
    editar();
    f->campo("CID_CODIGO")->setText("99");
    prompter.esperarMensagem("Código da cidade não cadastrado.");
    f->btnSalvarClick();
    // The rejected code is removed from the field, so it cannot stay there for the next save.
    EXPECT_TRUE(f->campo("CID_CODIGO")->text().isEmpty());
}

TEST_F(CadFornecedor, OperationNatures)
{
    // No counter is named, since the operator types the code of an operation nature, here 5102.
    Untcadpadrao::SetCodControle({});
    // The access name comes from the screen's own constant. It is the grant on delivery fees that
    // decides access here, as the last part of this test shows.
    Untcadpadrao::SetFrmName(TfrmCadNaturezaOP::FormPermissao);
    auto f = std::make_unique<TfrmCadNaturezaOP>();
    f->show();
    f->edtCodigo()->setText("5102");
    f->btnIncluirClick();
    ASSERT_EQ(f->cEstadoTabela, 'I');
    prompter.esperarMensagem("Digite a descrição.");
    f->btnSalvarClick();
    EXPECT_EQ(f->cEstadoTabela, 'I');

    // Another terminal stores the same code first: told, and still inserting.
    sql("INSERT INTO CADNATUREZAOP (LOJ_CODIGO, NOP_CODIGO, NOP_DESCRICAO) VALUES (1, 5102, 'VENDA')");
    f->edtDescricao()->setText("VENDA DE MERCADORIA");
    // The duplicate is found only after the confirmation, so the answer is queued first and the
    // message second. The code was still free when the insertion began.
    prompter.responder(true, "Confirma a inclusão?").esperarMensagem("Já existe Natureza da Operação/Prestação com o código 5102.");
    f->btnSalvarClick();
    EXPECT_EQ(f->cEstadoTabela, 'I');

    // Typed and Enter: edited without a question.
    prompter.responder(true, "Deseja cancelar a inclusão?");
    f->btnCancelarClick();
    f->edtCodigo()->setText("5102");
    f->AnalisarModoTabela(false);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtDescricao()->text(), "VENDA");
    f->edtDescricao()->setText("VENDA DE MERCADORIA");
    prompter.responder(true, "Confirma a alteração?");
    f->btnSalvarClick();
    EXPECT_EQ(ler("SELECT NOP_DESCRICAO FROM CADNATUREZAOP WHERE LOJ_CODIGO = 1 AND NOP_CODIGO = 5102").asString(),
              "VENDA DE MERCADORIA");

    // A user who only views delivery fees views natures and changes none.
    sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'BETO', 'frmCadTaxaEntrega', '1')");
    entrarComo("BETO");
    // The new form is built after the user and the form name are set, so it works with BETO's view
    // access.
    Untcadpadrao::SetFrmName(TfrmCadNaturezaOP::FormPermissao);
    TfrmCadNaturezaOP g;
    g.show();
    g.edtCodigo()->setText("5102");
    g.AnalisarModoTabela(false);
    // View access is enough to open the record in state 'E'; the refusal is expected at the save.
    ASSERT_EQ(g.cEstadoTabela, 'E');
    prompter.esperarMensagem(Untfuncoes::TextoPermissaoNaoConcedida());
    g.btnSalvarClick();
}

} // namespace
