// The day's ranges of valid card numbers on a real store database: which days may be changed,
// the next range number, the checks of a range before it is saved (a supervisor once the day is
// selling under ranges), changing, deleting, and the card numbers the ranges then let through.
#include "CartaoTeste.h"

#include "core/db/TMDDatabase.h"
#include "core/security/PasswordHash.h"
#include "sale/card/IntervaloCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/TMD.h"

namespace {

using IntervaloCartao::Campo;

// Stored ranges are read back with plain SQL, so a check on what was saved does not lean on the
// module's own Consultar.
class IntervaloCartaoTeste : public CartaoTeste
{
protected:
    // MATCHING on store and day makes this replace the day's state: calling it twice leaves one
    // row with the last value.
    void caixa(const QDate &dia, const char *aberto)
    {
        executar("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, :A) MATCHING (LOJ_CODIGO, CAI_DATA)",
                 {{"D", dia}, {"A", QString::fromLatin1(aberto)}});
    }
    // Gives each range as "number:lower-upper" in number order, for example "1:7-7 2:5-20". A day
    // without ranges has nothing to list and compares equal to an empty string.
    QString faixas(const QDate &dia)
    {
        return ler("SELECT LIST(X, ' ') FROM (SELECT INT_NUMINTERVALO || ':' || INT_INFERIOR || '-' || INT_SUPERIOR AS X "
                   "FROM CADINTERVALOCARTAO WHERE INT_DATA = :D ORDER BY INT_NUMINTERVALO)",
                   {{"D", dia}})
            .asString();
    }
    static QString texto(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
};

TEST_F(IntervaloCartaoTeste, ADayBeforeTodayIsReadOnlyOnceItsCashRegisterIsClosed)
{
    const QDate hoje = QDate::currentDate();
    struct Caso
    {
        const char *nome;
        int dias;
        const char *caixa; // nullptr: no cash row
        // Expected bDataAnterior; permission to change is expected to be its exact opposite.
        bool anterior;
    };
    const Caso casos[] = {
        {"yesterday, closed", -1, "N", true},
        {"yesterday, no cash day", -1, nullptr, true},
        {"yesterday, still open", -1, "S", false},
        {"today", 0, nullptr, false},
        {"tomorrow", 1, nullptr, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QDate dia = hoje.addDays(c.dias);
        // Cases share days, so the row of the one before must go: without this, "yesterday, no
        // cash day" would find the 'N' row left by "yesterday, closed".
        executar("DELETE FROM CAIXASITUACAO WHERE CAI_DATA = :D", {{"D", dia}});
        if (c.caixa)
            caixa(dia, c.caixa);
        IntervaloCartao::Dia d;
        // The return value is expected true even for a closed day; the verdict itself comes back
        // in d.
        ASSERT_TRUE(IntervaloCartao::PermitirAlterar(1, dia, hoje, d));
        EXPECT_EQ(d.bDataAnterior, c.anterior);
        EXPECT_EQ(d.bPermitirAlterar, !c.anterior);
    }
}

TEST_F(IntervaloCartaoTeste, ARangeIsCheckedInOrderBeforeItIsSaved)
{
    const QDate dia = QDate::currentDate().addDays(3);
    IntervaloCartao::Dia d;
    ASSERT_TRUE(IntervaloCartao::PermitirAlterar(1, dia, QDate::currentDate(), d));
    struct Caso
    {
        const char *data, *numero, *inicial, *final;
        const char *mensagem;
        Campo campo;
    };
    // Kept in a named variable because the table below stores raw pointers into its buffer; a
    // temporary would leave them dangling.
    const QByteArray valida = texto(dia).toLatin1();
    // Each row breaks one rule and keeps the other fields valid, so the message and the returned
    // field point to that rule alone. 10 to 9 is refused for its order, while 7 to 7 is accepted
    // further down.
    const Caso casos[] = {
        {"31/02/2026", "1", "1", "9", "Data inválida.", Campo::Data},
        {valida.constData(), "", "1", "9", "Informe o número da sequencia", Campo::Numero},
        {valida.constData(), "1", "", "9", "Informe o número inicial", Campo::Inicial},
        {valida.constData(), "1", "1", "", "Informe o número final", Campo::Final},
        {valida.constData(), "1", "10", "9", "Número do cartão final deve ser maior ou igual ao cartão inicial", Campo::Final},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Permitted in every round but not demanded; it differs from the message expected in the
        // first case only by its capital I.
        prompter->permitirMensagem(QStringLiteral("Data Inválida."));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        // Salvar answers with the field at fault, and Campo::Nenhum means the range was stored.
        // 'I' adds a range, 'E' changes an existing one.
        EXPECT_EQ(IntervaloCartao::Salvar(1, 'I', QString::fromLatin1(c.data), QString::fromLatin1(c.numero), QString::fromLatin1(c.inicial),
                                          QString::fromLatin1(c.final), d),
                  c.campo);
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    EXPECT_EQ(faixas(dia), QString()) << "nothing written";
    // A range of one card; ranges that overlap are kept as typed.
    EXPECT_EQ(IntervaloCartao::Salvar(1, 'I', texto(dia), QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("7"), d), Campo::Nenhum);
    EXPECT_EQ(IntervaloCartao::Salvar(1, 'I', texto(dia), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("20"), d), Campo::Nenhum);
    EXPECT_EQ(faixas(dia), QStringLiteral("1:7-7 2:5-20"));
    // The same number included twice is told, not silently dropped.
    prompter->esperarMensagem(QStringLiteral("A sequência 2 já existe neste dia."));
    // The refusal of a repeated number comes back as Campo::Final, not Campo::Numero.
    EXPECT_EQ(IntervaloCartao::Salvar(1, 'I', texto(dia), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"), d), Campo::Final);
    // The change finds its row by the number: range 2 goes from 5-20 to 100-200 and no third row
    // appears.
    EXPECT_EQ(IntervaloCartao::Salvar(1, 'E', texto(dia), QStringLiteral("2"), QStringLiteral("100"), QStringLiteral("200"), d), Campo::Nenhum);
    EXPECT_EQ(faixas(dia), QStringLiteral("1:7-7 2:100-200"));
    std::vector<IntervaloCartao::Faixa> lidas;
    ASSERT_TRUE(IntervaloCartao::Consultar(1, dia, lidas));
    // With ranges 1 and 2 stored the next number is 3; the empty list below starts at 1.
    EXPECT_EQ(IntervaloCartao::ProximaSequencia(lidas), 3);
    // Asserted first because the next line dereferences the result, and an unknown number such as
    // 9 gives a null pointer.
    ASSERT_NE(IntervaloCartao::Procurar(lidas, 2), nullptr);
    EXPECT_EQ(IntervaloCartao::Procurar(lidas, 2)->superior, 200);
    EXPECT_EQ(IntervaloCartao::Procurar(lidas, 9), nullptr);
    EXPECT_EQ(IntervaloCartao::ProximaSequencia({}), 1);
    // Deleting asks first.
    prompter->responder(false, QStringLiteral("Confirma a exclusão?"));
    // A refused confirmation returns false and keeps the range, which is why the second call still
    // has range 1 to delete.
    EXPECT_FALSE(IntervaloCartao::Excluir(1, dia, 1));
    prompter->responder(true, QStringLiteral("Confirma a exclusão?"));
    EXPECT_TRUE(IntervaloCartao::Excluir(1, dia, 1));
    // The remaining range keeps its number 2; deleting does not renumber.
    EXPECT_EQ(faixas(dia), QStringLiteral("2:100-200"));
}

TEST_F(IntervaloCartaoTeste, ADaySellingUnderItsRangesChangesThemOnlyWithASupervisor)
{
    const QDate hoje = md->dCAI_DATA;
    caixa(hoje, "S");
    // Ranges already stored for the day would make the next insert something other than the day's
    // first.
    executar("DELETE FROM CADINTERVALOCARTAO WHERE INT_DATA = :D", {{"D", hoje}});
    IntervaloCartao::Dia d;
    ASSERT_TRUE(IntervaloCartao::PermitirAlterar(1, hoje, QDate::currentDate(), d));
    // The day's first range goes in without a supervisor.
    EXPECT_EQ(IntervaloCartao::Salvar(1, 'I', texto(hoje), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("50"), d), Campo::Nenhum);
    // d still describes the day before it had a range, so it is read again. An open day with a
    // range in force is the state where a change needs a supervisor.
    ASSERT_TRUE(IntervaloCartao::PermitirAlterar(1, hoje, QDate::currentDate(), d));
    EXPECT_TRUE(d.bExisteIntervalo);
    prompter->cancelarAutorizacao();
    // A cancelled authorisation gives Campo::Final and leaves the stored range at 1-50.
    EXPECT_EQ(IntervaloCartao::Salvar(1, 'E', texto(hoje), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("500"), d), Campo::Final);
    EXPECT_EQ(faixas(hoje), QStringLiteral("1:1-50"));
    // A manager of the store authorises.
    executar("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES ('ANA', :S, 0)",
             {{"S", PasswordHash::gerar(QStringLiteral("4826"), 1000)}});
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_GERENTE) VALUES (1, 91, 'ANA', 'S')");
    // Ties user ANA to employee 91, whose row carries the manager flag; the user row has none.
    executar("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('ANA', 1, 91)");
    prompter->autorizar(QStringLiteral("ANA"), QStringLiteral("4826"));
    // Repeats the change refused above, so the authorisation is the only difference.
    EXPECT_EQ(IntervaloCartao::Salvar(1, 'E', texto(hoje), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("500"), d), Campo::Nenhum)
        << prompter->textos().join('|').toStdString();
    EXPECT_EQ(faixas(hoje), QStringLiteral("1:1-500"));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // The card screens hold a typed number against the day's ranges.
    definirConfig(QStringLiteral("CFG_CARINTERVALO"), QStringLiteral("S"));
    // The upper limit belongs to the range: with 1-500 stored, 500 passes and 501 does not.
    EXPECT_TRUE(cartao->PermitirSequenciaCartao(hoje, 500));
    EXPECT_FALSE(cartao->PermitirSequenciaCartao(hoje, 501));
}

} // namespace
