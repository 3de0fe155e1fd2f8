// The card number as the entry screen takes it: keys from the keypad and from a reader, and the
// store's rules checked in order on a real store database.
#include "../CartaoTeste.h"

#include "core/Untfuncoes_number.h"
#include "sale/card/NumeroCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/TMD.h"

namespace {

// Runs without the store database, because Digitar and Texto work on the keys alone.
TEST(NumeroCartaoTeclas, AReaderTrackAndTheKeypadGiveTheSameNumber)
{
    struct Caso
    {
        // teclas is the raw input with its control characters, numero the text expected from it.
        // It is compared as text, so leading zeros count: "000123" must not become "123".
        const char *nome, *teclas, *numero;
    } casos[] = {
        {"typed", "1234", "1234"},
        {"magnetic track 2: the number before the separator", ";1234=4912?", "1234"},
        {"magnetic track 1 with a name field", "%B1234^SILVA/JOSE^4912?", "1234"},
        {"a track after typed digits starts over", "99;55=1?", "55"},
        {"digits after a track are typed again", ";55=1?7", "557"},
        {"bar code with its end of line dropped", "000123\r", "000123"},
        {"letters and separators are dropped", "12a.3,4", "1234"},
        {"at most fifteen digits", "1234567890123456", "123456789012345"},
        {"back-space", "123\b4", "124"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NumeroCartao n;
        // For "99;55=1?" the typed 99 is dropped when ';' starts a track, 55 is taken up to '=',
        // and the 1 before '?' is ignored, which leaves 55. In ";55=1?7" the track has ended at
        // '?', so the 7 is added and gives 557. Of sixteen digits the last is dropped, not the
        // first.
        n.Digitar(QString::fromLatin1(c.teclas));
        EXPECT_EQ(n.Texto(), QString::fromLatin1(c.numero));
    }
}

struct CasoEntrada
{
    const char *nome;
    // A borrowed pointer: whatever text it points to must outlive the table of cases.
    const char *digitado;
    // Just the settings that differ from the state in which the listed switches are all "N".
    std::vector<std::pair<const char *, const char *>> config;
    const char *mensagem; // nullptr: accepted
    // Compared when the entry is accepted; the 0 in a refused case is a filler.
    qint64 numero;
    bool teclado = false; // the keyboard card screen's check
};

TEST_F(CartaoTeste, TheEntryChecksTheNumberInTheOrderOfItsRules)
{
    // The date comes from md and not from the system clock. The range and the closed sale below
    // are stored under it so that they count as today's.
    const QDate hoje = md->dCAI_DATA;
    // The day's range is 100 to 200, which makes 201 a number just outside it.
    executar("INSERT INTO CADINTERVALOCARTAO (LOJ_CODIGO, INT_DATA, INT_NUMINTERVALO, INT_INFERIOR, INT_SUPERIOR) "
             "VALUES (1, :D, 1, 100, 200)",
             {{"D", hoje}});
    executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 150, 'I')");
    // Card 160 has a sale of today that is already closed ('F'). It serves two cases: a second
    // opening of 160 is refused under one opening a day, and the sequential number for an empty
    // entry is 161, the one after it.
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, 900, 4, 'F')",
             {{"D", hoje}});
    executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCA_CONTROLE, CAR_CODIGO, VCA_CARPRINCIPAL) "
             "VALUES (1, :D, 900, 90, 160, 'S')",
             {{"D", hoje}});
    // The registration number 777 and the card 120 differ on purpose, so the case shows that the
    // customer's card is given back and not what was typed.
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CARTAO, CLI_MATRICULA) VALUES (1, 9001, 'CLIENTE', '120', '777')");
    // Taken from the program's own Mod11 function, so these cases test how the digit is used and
    // not its arithmetic.
    const QString digito = QString::number(Untfuncoes::DigitoVerificadorMod11(qint64(123)));
    // 123 with its digit is a number from 1230 to 1239, outside the range 100 to 200. The range
    // case accepts it because 123 alone is compared, while the number given back keeps the digit.
    const QByteArray comDigito = ("123" + digito).toLatin1();
    // One more than the right digit, with 9 wrapping to 0, so it differs from the right one and is
    // still a single digit.
    const QString errado = QString::number((digito.toInt() + 1) % 10);
    // Kept in a named variable, like comDigito, because the table stores the pointer from
    // constData().
    const QByteArray digitoErrado = ("123" + errado).toLatin1();
    // Both ends of the configured values are included: 10 and 20 pass, 9 and 21 are refused. The
    // digit limits count what was typed, so "0012" has four digits and passes as 12, while "12"
    // has two and is refused.
    const CasoEntrada casos[] = {
        {"empty", "", {}, "Informe o número do Cartão.", 0},
        {"sequential number for an empty entry", "", {{"CFG_CARNUMSEQUENCIAL", "S"}}, nullptr, 161},
        {"zero", "0", {}, "Número do Cartão inválido.", 0},
        {"inactive", "150", {}, "Cartão 150 está inativo.", 0},
        {"zero on the keyboard screen", "0", {}, "Número de cartão inválido.", 0, true},
        {"inactive on the keyboard screen: refused when the card is held", "150", {}, nullptr, 150, true},
        {"check digit right: the number keeps its digit", comDigito.constData(), {{"CFG_CARDIGITOVERIFICADOR", "S"}}, nullptr,
         comDigito.toLongLong()},
        {"check digit wrong", digitoErrado.constData(), {{"CFG_CARDIGITOVERIFICADOR", "S"}},
         "Cartão inválido, pois não confere o dígito verificador.", 0},
        {"the day's range is checked without the check digit", comDigito.constData(),
         {{"CFG_CARDIGITOVERIFICADOR", "S"}, {"CFG_CARINTERVALO", "S"}}, nullptr, comDigito.toLongLong()},
        {"outside the day's range", "201", {{"CFG_CARINTERVALO", "S"}}, "Número de cartão fora da faixa permitida.", 0},
        {"closed today with one opening a day", "160", {{"CFG_CARABERTURAUNICA", "S"}}, "Cartão já finalizado neste dia. ", 0},
        {"lowest of the configured values", "10", {{"CFG_CARVALNUMPORINTERVALO", "S"}, {"CFG_CARVALNUMPORINTINI", "10"}, {"CFG_CARVALNUMPORINTFIM", "20"}},
         nullptr, 10},
        {"highest of the configured values", "20", {{"CFG_CARVALNUMPORINTERVALO", "S"}, {"CFG_CARVALNUMPORINTINI", "10"}, {"CFG_CARVALNUMPORINTFIM", "20"}},
         nullptr, 20},
        {"above the configured values", "21", {{"CFG_CARVALNUMPORINTERVALO", "S"}, {"CFG_CARVALNUMPORINTINI", "10"}, {"CFG_CARVALNUMPORINTFIM", "20"}},
         "Cartão inválido, não atende as restrições configuradas. ", 0},
        {"below the configured values", "9", {{"CFG_CARVALNUMPORINTERVALO", "S"}, {"CFG_CARVALNUMPORINTINI", "10"}, {"CFG_CARVALNUMPORINTFIM", "20"}},
         "Cartão inválido, não atende as restrições configuradas. ", 0},
        {"too few digits", "12", {{"CFG_CARVALNUMPORINTQTDEDIGITO", "S"}, {"CFG_CARVALNUMPORQTDDIGINI", "3"}, {"CFG_CARVALNUMPORQTDDIGFIM", "4"}},
         "Cartão inválido, não atende as restrições configuradas. ", 0},
        {"leading zeros count as digits", "0012", {{"CFG_CARVALNUMPORINTQTDEDIGITO", "S"}, {"CFG_CARVALNUMPORQTDDIGINI", "3"}, {"CFG_CARVALNUMPORQTDDIGFIM", "4"}},
         nullptr, 12},
        {"a customer's registration number leads to the customer's card", "777", {{"CFG_CLITRABCARTAO", "S"}, {"CFG_CARCLIRELACCAR", "S"}},
         nullptr, 120},
    };
    // The switches set back to "N" before each case, so that one case's rule does not act in the
    // next. The limits, such as CFG_CARVALNUMPORINTINI, keep their last values. A new case that
    // turns on another switch needs it added here.
    const char *chaves[] = {"CFG_CARNUMSEQUENCIAL", "CFG_CARDIGITOVERIFICADOR", "CFG_CARINTERVALO", "CFG_CARABERTURAUNICA",
                            "CFG_CARVALNUMPORINTERVALO", "CFG_CARVALNUMPORINTQTDEDIGITO", "CFG_CLITRABCARTAO", "CFG_CARCLIRELACCAR"};
    for (const CasoEntrada &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char *chave : chaves)
            definirConfig(QString::fromLatin1(chave), QStringLiteral("N"));
        for (const auto &[chave, valor] : c.config)
            definirConfig(QString::fromLatin1(chave), QString::fromLatin1(valor));
        NumeroCartao n;
        n.Digitar(QString::fromLatin1(c.digitado));
        // With false the store's rules are applied. The last argument selects the keyboard
        // screen's check, which words the refusal of zero differently and lets the inactive card
        // 150 through.
        const NumeroCartao::Resultado r = n.Validar(*cartao, false, c.teclado);
        EXPECT_EQ(r.aceito, c.mensagem == nullptr);
        // An exact comparison: some of the expected messages end in a blank, and an accepted
        // number must come with an empty message.
        EXPECT_EQ(r.mensagem, c.mensagem ? QString::fromUtf8(c.mensagem) : QString());
        if (!c.mensagem) {
            EXPECT_EQ(r.numero, c.numero);
        }
    }
}

TEST_F(CartaoTeste, ThePickerGivesBackAnyNumberUnchecked)
{
    executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 150, 'I')");
    // The entry test refuses both of these, 0 as invalid and 150 as inactive, so accepting them
    // here shows that the second argument of Validar turns those checks off.
    for (const char *digitado : {"0", "150"}) {
        NumeroCartao n;
        n.Digitar(QString::fromLatin1(digitado));
        const NumeroCartao::Resultado r = n.Validar(*cartao, true);
        EXPECT_TRUE(r.aceito) << digitado;
        EXPECT_EQ(r.numero, QByteArray(digitado).toLongLong());
    }
}

} // namespace
