// Product combination and composition, customer account, turnstile, data export, security, log,
// communicator, header and footer, and the sale screens' layout.
#include "backoffice/config/geral/Campos.h"
#include "backoffice/config/geral/Paginas.h"
#include "core/Titulos.h"
#include "core/TMDIdentity.h"
#include "core/startup/Pastas.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/card/Catraca.h"

#include <QDir>
#include <QHash>

namespace ConfigGeral {

// Declared by hand here and used by the customer account page as the source of its payment method
// list. It has to stay in ConfigGeral and outside the unnamed namespaces: moved into one, it would
// name a different, file-local function that nothing defines.
bool FinalizadoresDaLoja(int loja, QStringList &itens, QStringList &valores);
// A const at namespace scope is local to its file by default, so the extern is what lets this name
// refer to a definition with external linkage. The export page hands it to its agreement code
// field.
extern const Consulta kConvenio;

using namespace Campos;

namespace {

// Reads a setting as a whole number. The cast drops any fraction, so a stored "1,9" that numero
// reads as 1.9 counts as 1 in the comparisons of the checks below.
int inteiroDe(const Edicao &e, const char *chave) { return int(numero(e.valor(QString::fromLatin1(chave)))); }

// A password of an outside service: kept enciphered, as every secret of the settings.
Campo segredo(Campo c)
{
    // The field comes in by value, so the mark is put on a copy that is then returned. That lets
    // the call be wrapped around a field inside a list of fields, as the turnstile and FTP
    // passwords do.
    c.segredo = true;
    return c;
}

} // namespace

namespace {
// The state the last maximum typed gave the combination's controls, kept by the edition itself
// (a screen switch, stored nowhere).
const QString kCombinacaoAtiva = QStringLiteral("TELA.COMBINACAOATIVA");
} // namespace

// Tells whether combination is on, from the first of three sources that has an answer: the maximum
// now typed, the state recorded when one was last typed, the maximum that was loaded. Loaded 3 and
// then erased gives true through the third; loaded 3, typed 1, then erased gives false through the
// second.
bool CombinacaoAtiva(const Edicao &e)
{
    // Nothing changes while the maximum is erased: its controls keep the state its last value
    // gave them, the loaded one until another is typed (none: no combination).
    const QString maximo = e.valor(QStringLiteral("CFG_COMBPRODQTDMAX")).trimmed();
    // A typed maximum decides alone, without a look at the recorded state. The page's change
    // handler relies on this: it calls this function to work out the very state it is about to
    // record.
    if (!maximo.isEmpty())
        return inteiroDe(e, "CFG_COMBPRODQTDMAX") > 1;
    // Null, not merely empty, is what stands for "no maximum typed yet in this edition". Only then
    // does the loaded value count; once "S" or "N" has been recorded, the loaded one is no longer
    // consulted.
    const QString ultimo = e.valor(kCombinacaoAtiva);
    if (!ultimo.isNull())
        return ultimo == QLatin1String("S");
    // Uses the same threshold as the typed value: 0 and 1 mean no combination, 2 and above turn it
    // on.
    return int(numero(e.valorCarregado(QStringLiteral("CFG_COMBPRODQTDMAX")))) > 1;
}

namespace {

// Builds the product combination page. Most fields carry a rule deciding when they apply, and
// these rules chain: the maximum governs the quantity type, the fraction format, the value type
// and the four sale modes, while the quantity type governs the priority box and, with it, the
// priority quantity.
Pagina combinacao()
{
    Pagina p;
    p.objeto = QStringLiteral("pgCombinacao");
    p.titulo = QStringLiteral("Combinação");
    const QString grupo = QStringLiteral("Inicialização automática de combinação de produto na venda");
    // The rules run long after this function has returned, so the lambdas built on this one
    // capture it by value. A capture by reference would point to a local that no longer exists.
    auto combina = [](const Edicao &e) { return CombinacaoAtiva(e); };
    // This test and the next are not opposites: while no quantity type is chosen both are false,
    // so neither the priority fields nor the fraction format applies.
    auto inteira = [](const Edicao &e) { return e.valor(QStringLiteral("CFG_COMBPRODQTDE")).trimmed() == QLatin1String("I"); };
    auto fracionada = [](const Edicao &e) { return e.valor(QStringLiteral("CFG_COMBPRODQTDE")).trimmed() == QLatin1String("F"); };
    // Labels and stored codes are two parallel lists matched by position: "Apenas no primeiro
    // item" is second, so it is stored as "P". An item added to or moved in one list needs the
    // same change in the other, or saved settings would show under the wrong label.
    const QStringList quando = {QStringLiteral("Não chamar"), QStringLiteral("Apenas no primeiro item"), QStringLiteral("Em todos os Itens")};
    const QStringList quandoV = {QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("T")};
    // The range starts at 0 because 0 is how combination is turned off. The value 1 lies inside
    // the range too, so it is left to check 17 to refuse it.
    Campo max = inteiro("speCOMBPRODQTDMAX", "CFG_COMBPRODQTDMAX", QStringLiteral("Quantidade Máxima de Combinação de Produto"), 0, 99);
    max.digitos = 1; // one digit typed
    max.ajuda = QStringLiteral(" Digite a quantidade máxima de combinação de produto. Ela deve ser 0, para não combinar, ou maior que 1.");
    // The rule asks for the same two conditions as check 20, whole quantity and priority box
    // checked, so that the quantity is demanded in just the cases where this field applies.
    Campo prior = comRegra(dinheiro("ccyCOMBPRIORQTDE", "CFG_COMBPRIORQTDE", QStringLiteral("Qtde. a lançar para o produto de máxima prioridade"), {}, 10),
                           [inteira](const Edicao &e) { return inteira(e) && e.marcado(QStringLiteral("CFG_COMBPRIORIDADE")); });
    prior.ajuda = QStringLiteral(" Digite a quantidade para o produto de máxima prioridade.");
    p.campos = {
        max,
        comRegra(lista("cbxCOMBPRODQTDE", "CFG_COMBPRODQTDE", QStringLiteral("Tipo de Quantidade"), {QStringLiteral("FRACIONADA"), QStringLiteral("INTEIRA")},
                       {QStringLiteral("F"), QStringLiteral("I")}),
                 combina),
        comRegra(lista("cbxCFG_COMBIMPQTDEDPI", "CFG_COMBIMPQTDEDPI", QStringLiteral("Quantidade em fração"),
                       {QStringLiteral("Quantidade em Fração (1/2;1/3;1/4;...)"), QStringLiteral("Quantidade em casas Decimais (0,5;0,333;0,25;...)")},
                       {QStringLiteral("F"), QStringLiteral("C")}),
                 [combina, fracionada](const Edicao &e) { return combina(e) && fracionada(e); }),
        comRegra(lista("cbxCOMBPRODVLR", "CFG_COMBPRODVLR", QStringLiteral("Tipo de Valor"), {QStringLiteral("MÉDIO"), QStringLiteral("MAIOR")}), combina),
        comRegra(marca("ckbCOMBPRIORIDADE", "CFG_COMBPRIORIDADE", QStringLiteral("Trabalhar com Prioridade")), inteira),
        prior,
        marca("ckbCFG_COMBIMPLINHADPI", "CFG_COMBIMPLINHADPI", QStringLiteral("Imprimir linha de separação na impressão por departamento")),
        comRegra(lista("cbxCFG_COMBVDBALCAO", "CFG_COMBVDBALCAO", QStringLiteral("Venda Balcão"), quando, quandoV, grupo), combina),
        comRegra(lista("cbxCFG_COMBVDDELIVERY", "CFG_COMBVDDELIVERY", QStringLiteral("Venda Delivery"), quando, quandoV, grupo), combina),
        comRegra(lista("cbxCFG_COMBVDMESA", "CFG_COMBVDMESA", QStringLiteral("Venda Mesa"), quando, quandoV, grupo), combina),
        comRegra(lista("cbxCFG_COMBVDCARTAO", "CFG_COMBVDCARTAO", QStringLiteral("Venda Cartão"), quando, quandoV, grupo), combina),
    };
    // Records the on/off state each time a maximum is typed, so the controls have something to
    // follow when it is erased. Typing 4 records "S"; erasing it records nothing and leaves "S";
    // typing 0 then records "N". The key belongs to the screen, not to the stored settings.
    p.aoMudar = [](Edicao &e, const QString &chave) {
        if (chave == QLatin1String("CFG_COMBPRODQTDMAX") && !e.valor(chave).trimmed().isEmpty())
            e.definir(kCombinacaoAtiva, CombinacaoAtiva(e) ? QStringLiteral("S") : QStringLiteral("N"));
    };
    // Comes after the list of fields is assigned, because that assignment replaces the whole list.
    // The controls are given by name, so renaming one above means renaming it here as well.
    comAjuda(p, {"cbxCOMBPRODVLR", "cbxCOMBPRODQTDE", "ckbCOMBPRIORIDADE", "cbxCFG_COMBIMPQTDEDPI", "ckbCFG_COMBIMPLINHADPI",
                 "cbxCFG_COMBVDBALCAO", "cbxCFG_COMBVDDELIVERY", "cbxCFG_COMBVDMESA", "cbxCFG_COMBVDCARTAO"});
    return p;
}

// Builds the checks of the combination page. Each gives a refusal, or nullopt when the value
// passes, and names its page and control as plain strings. These must match the names used in
// combinacao(); the compiler cannot notice a mismatch.
std::vector<Verificacao> checagensCombinacao()
{
    return {
        checagem(17, "pgCombinacao", "speCOMBPRODQTDMAX",
                 [](const Edicao &e, const Contexto &) {
                     // Combining needs at least two products, so 1 has no meaning: 0 passes as
                     // "off", 2 and above pass as "on", and only 1 is refused.
                     return inteiroDe(e, "CFG_COMBPRODQTDMAX") == 1 ? recusa(QStringLiteral("A quantidade máxima de combinação deve ser diferente de 1."))
                                                                    : std::nullopt;
                 }),
        checagem(18, "pgCombinacao", "cbxCOMBPRODVLR",
                 [](const Edicao &e, const Contexto &) {
                     // The test is "above 0" where the screen rule is "above 1". The two differ
                     // only for 1, which check 17 refuses anyway, so for an accepted maximum both
                     // mean 2 or more.
                     return inteiroDe(e, "CFG_COMBPRODQTDMAX") > 0 && vazio(e.valor(QStringLiteral("CFG_COMBPRODVLR")))
                                ? recusa(QStringLiteral("Selecione o TIPO DE VALOR da combinação de produto."))
                                : std::nullopt;
                 }),
        checagem(19, "pgCombinacao", "cbxCOMBPRODQTDE",
                 [](const Edicao &e, const Contexto &) {
                     // The quantity type has no implied default: with a maximum of 2 and nothing
                     // chosen the settings are refused, while with a maximum of 0 it may stay
                     // blank.
                     return inteiroDe(e, "CFG_COMBPRODQTDMAX") > 0 && vazio(e.valor(QStringLiteral("CFG_COMBPRODQTDE")))
                                ? recusa(QStringLiteral("Selecione o TIPO DE QUANTIDADE da combinação de produto."))
                                : std::nullopt;
                 }),
        checagem(20, "pgCombinacao", "ccyCOMBPRIORQTDE",
                 [](const Edicao &e, const Contexto &) {
                     // All three conditions must hold for a refusal. With type "I" and the box
                     // checked, a quantity of 0 is refused and 1 passes; with type "F" the
                     // quantity is not looked at.
                     return e.valor(QStringLiteral("CFG_COMBPRODQTDE")).trimmed() == QLatin1String("I") && e.marcado(QStringLiteral("CFG_COMBPRIORIDADE"))
                                    && numero(e.valor(QStringLiteral("CFG_COMBPRIORQTDE"))) == 0
                                ? recusa(QStringLiteral("Preencha o campo QTDE. A LANÇAR PARA O PRODUTO DE MÁXIMA."))
                                : std::nullopt;
                 }),
    };
}

// No field of this page depends on another, so it has no rules, no change handler and no checks of
// its own. The restriction list stores "0" or "1" by the position of the chosen sentence.
Pagina composicao()
{
    Pagina p;
    p.objeto = QStringLiteral("pgComposicao");
    p.titulo = QStringLiteral("Composição");
    p.campos = {
        marca("ckbCFG_COMPORPRODUTO", "CFG_COMPORPRODUTO", QStringLiteral("Trabalhar com composição de produto de venda")),
        marca("edtCFG_EXIBIRCODIGOPROD", "CFG_EXIBIRCODIGOPROD", QStringLiteral("Exibir o código dos produtos na tela de Composição")),
        lista("cbCFG_REGRARESTRICAOCOMP", "CFG_REGRARESTRICAOCOMP",
              QStringLiteral("Quando não houver nenhuma restrição de composição para a operação do produto:"),
              {QStringLiteral("Exibir todos os produtos configurados para participar de composição"), QStringLiteral("Não exibir nenhum produto de composição")},
              {QStringLiteral("0"), QStringLiteral("1")}),
        marca("ckbMensConfExclCompo", "CFG_EXIBCONFIREXCLUCOMPOSICAO", QStringLiteral("Exibir mensagem de confirmação para excluir item de composição")),
    };
    comAjuda(p, {"ckbCFG_COMPORPRODUTO"});
    return p;
}

// Builds the customer account page. The account type is the master field: all the others apply
// only while it is set to something other than none, and three of them also wait for a checkbox.
// The change handler then clears the boxes whose parent box was unchecked.
Pagina contaCliente()
{
    Pagina p;
    p.objeto = QStringLiteral("pgContaCliente");
    p.titulo = QStringLiteral("Conta Cliente");
    // An empty setting counts the same as "N", so a store where it was never filled in starts with
    // the account off. Trimming and upper-casing make a stored " o " count as "O".
    auto conta = [](const Edicao &e) {
        const QString v = e.valor(QStringLiteral("CFG_CTACLIENTE")).trimmed().toUpper();
        return !v.isEmpty() && v != QLatin1String("N");
    };
    Campo fin = comRegra(lista("cbxFinalizadorCTACliente", "CFG_FINACTACLIENTE", QStringLiteral("Finalizador da Conta Cliente"), {}), conta);
    // The list is created with no items because its options depend on the store. This function
    // supplies the labels and their stored values for a given store number.
    fin.listaDaLoja = FinalizadoresDaLoja;
    fin.ajuda = QStringLiteral("Selecione um finalizador. O sistema irá sugerir este finalizador na finalização de venda. ");
    Campo aut = comRegra(marca("ckbCFG_AUTCTACLIENTE", "CFG_AUTCTACLIENTE", QStringLiteral("Solicitar autorização de gerente p/ transf. de conta cliente")), conta);
    aut.ajuda = QStringLiteral("Indica se irá solicitar autorização de gerente p/ transf. de conta cliente. ");
    Campo deb = comRegra(marca("CKBCFG_CTACLIENTEAUTDEBITO", "CFG_CTACLIENTEAUTDEBITO", QStringLiteral("Solicitar autorização de gerente para conceder débito")), conta);
    deb.ajuda = QStringLiteral("Indica se irá solicitar autorização de gerente p/ conceder o débito em conta cliente. ");
    p.campos = {
        lista("cbCTACliente", "CFG_CTACLIENTE", QStringLiteral("Trabalhar com Conta Cliente"),
              {QStringLiteral("Nenhum"), QStringLiteral("Pós-pago"), QStringLiteral("Pré-pago"), QStringLiteral("Ambos")},
              {QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("E"), QStringLiteral("A")}),
        fin,
        aut,
        deb,
        comRegra(marca("ckbCFG_CTACLIENTECADCLI", "CFG_CTACLIENTECADCLI",
                       QStringLiteral("Permitir cadastrar cliente na finalização da venda, ao transferir para conta cliente.")),
                 conta),
        comRegra(marca("ckbCFG_CTACLIENTEAUTCADCLI", "CFG_CTACLIENTEAUTCADCLI", QStringLiteral("Solicitar autorização de gerente para cadastrar cliente.")),
                 [conta](const Edicao &e) { return conta(e) && e.marcado(QStringLiteral("CFG_CTACLIENTECADCLI")); }),
        comRegra(marca("ckbCFG_CTACLIENTEIMPCOMPPOSVENDA", "CFG_CTACLIENTEIMPCOMPPOSVENDA",
                       QStringLiteral("Imprimir comprovante ao finalizar a venda com transferência para conta-cliente")),
                 conta),
        comRegra(marca("ckbCFG_CTACLIENTEIMPCOMPPOSVDCONF", "CFG_CTACLIENTEIMPCOMPPOSVDCONF",
                       QStringLiteral("Fazer pergunta de confirmação para imprimir o comprovante")),
                 [conta](const Edicao &e) { return conta(e) && e.marcado(QStringLiteral("CFG_CTACLIENTEIMPCOMPPOSVENDA")); }),
        comRegra(marca("ckbCFG_CTACLIENTEIMPPAGTOECF", "CFG_CTACLIENTEIMPPAGTOECF", QStringLiteral("Imprimir Comprovante em impressora Fiscal")), conta),
        comRegra(texto("edtCFG_CTACLIENTETOTALIZADORPAGTO", "CFG_CTACLIENTETOTALIZADORPAGTO", QStringLiteral("Descrição do Totalizador"), 20),
                 [conta](const Edicao &e) { return conta(e) && e.marcado(QStringLiteral("CFG_CTACLIENTEIMPPAGTOECF")); }),
    };
    // The rules above say when a dependent box applies but do not change its value. Without this
    // handler, a box checked earlier would keep its "S" after its parent was unchecked, and would
    // come back checked along with it.
    p.aoMudar = [](Edicao &e, const QString &chave) {
        // The supervisor box for registering a customer only stays checked while registering is allowed.
        if (chave == QLatin1String("CFG_CTACLIENTECADCLI") && !e.marcado(chave))
            e.definir(QStringLiteral("CFG_CTACLIENTEAUTCADCLI"), QStringLiteral("N"));
        // The question before printing the receipt makes sense only while the receipt is printed,
        // so it is cleared together with it. Checking the receipt again leaves the question
        // unchecked until the user chooses it anew.
        if (chave == QLatin1String("CFG_CTACLIENTEIMPCOMPPOSVENDA") && !e.marcado(chave))
            e.definir(QStringLiteral("CFG_CTACLIENTEIMPCOMPPOSVDCONF"), QStringLiteral("N"));
    };
    // A type of account chosen: its payment method comes next.
    p.focoAoMudar = [](const Edicao &e, const QString &chave) {
        // Gives the name of the control to go to next. Choosing "O", "E" or "A" names the payment
        // method list; choosing "N", or changing some other field, gives a null name.
        return chave == QLatin1String("CFG_CTACLIENTE") && e.valor(chave).trimmed().toUpper() != QLatin1String("N")
                   ? QStringLiteral("cbxFinalizadorCTACliente")
                   : QString();
    };
    comAjuda(p, {"ckbCFG_CTACLIENTECADCLI", "ckbCFG_CTACLIENTEAUTCADCLI", "cbCTACliente"});
    return p;
}

// Holds the checks for what the page makes mandatory: a payment method once an account type is
// chosen, and a totalizer description once the receipt goes to the fiscal printer.
std::vector<Verificacao> checagensContaCliente()
{
    return {
        checagem(21, "pgContaCliente", "cbxFinalizadorCTACliente",
                 [](const Edicao &e, const Contexto &) {
                     const QString t = e.valor(QStringLiteral("CFG_CTACLIENTE")).trimmed().toUpper();
                     const QString f = e.valor(QStringLiteral("CFG_FINACTACLIENTE")).trimmed();
                     // A payment method of "0" counts as not chosen, just like a blank one. Type
                     // "E" with "0" is therefore refused, while type "N", or no type at all,
                     // passes whatever the payment method holds.
                     return !t.isEmpty() && t != QLatin1String("N") && (f.isEmpty() || f == QLatin1String("0"))
                                ? recusa(QStringLiteral("Preencha o campo FINALIZADOR DA CONTA CLIENTE."))
                                : std::nullopt;
                 }),
        checagem(61, "pgContaCliente", "edtCFG_CTACLIENTETOTALIZADORPAGTO",
                 [](const Edicao &e, const Contexto &) {
                     return e.marcado(QStringLiteral("CFG_CTACLIENTEIMPPAGTOECF")) && vazio(e.valor(QStringLiteral("CFG_CTACLIENTETOTALIZADORPAGTO")))
                                ? recusa(QStringLiteral("Favor informar uma Descrição do totalizador para o Comprovante da Conta Cliente."))
                                : std::nullopt;
                 }),
    };
}

// Builds the turnstile page. The test button passes on the edition as it stands, so the connection
// is tried with the values on screen, before they are saved. Its result is dropped on purpose,
// since the function it calls has already told the user the outcome.
Pagina catraca()
{
    Pagina p;
    p.objeto = QStringLiteral("pgCatraca");
    p.titulo = QStringLiteral("Catraca Eletrônica");
    // The two FIT fields share this group title, and the folder applies only while the box above
    // it is checked; check 27 follows the same box.
    const QString fit = QStringLiteral("Catraca FIT");
    p.campos = {
        texto("edtCFG_CTESERVIDOR", "CFG_CTESERVIDOR", QStringLiteral("Servidor"), 40),
        texto("edtCFG_CTEUSUARIO", "CFG_CTEUSUARIO", QStringLiteral("Usuário"), 20),
        segredo(texto("edtCFG_CTESENHA", "CFG_CTESENHA", QStringLiteral("Senha"), 20, {}, Tipo::Senha)),
        botao("btnTestaConexao", QStringLiteral("&Testar Conexão"), [](Edicao &e) { (void)TestarConexaoCatraca(e); }),
        marca("ckbTrabCatrFit", "CFG_TRABCATRFIT", QStringLiteral("Trabalha com catraca FIT"), fit),
        comRegra(pasta("edtPathCatrFit", "CFG_PATHCATRFIT", QStringLiteral("Caminho da pasta de integração:"), fit), quando("CFG_TRABCATRFIT")),
    };
    comAjuda(p, {"edtCFG_CTESERVIDOR", "edtCFG_CTEUSUARIO", "edtCFG_CTESENHA"});
    return p;
}

} // namespace

// Tests the connection to the turnstile's database with the values now in the edition, and shows
// the user one message whatever the outcome. Returns true only when the test reports full success.
// It stands outside the unnamed namespaces, so it can also be called from other source files.
bool TestarConexaoCatraca(const Edicao &e)
{
    const QString usuario = e.valor(QStringLiteral("CFG_CTEUSUARIO")).trimmed();
    const QString senha = e.valor(QStringLiteral("CFG_CTESENHA")).trimmed();
    const QString servidor = e.valor(QStringLiteral("CFG_CTESERVIDOR")).trimmed();
    // All three values are needed, and they are already trimmed, so a password made only of spaces
    // counts as missing. Stopping here means no connection is attempted with incomplete data.
    if (usuario.isEmpty() || senha.isEmpty() || servidor.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Favor informar TODOS os campos para o teste de conexão."));
        return false;
    }
    const Catraca::TesteConexao r = Catraca::TestarConexao(servidor, usuario, senha);
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // out a newly added result. Until it gets its own case, such a result ends in the general
    // connection failure message below the switch.
    switch (r.resultado) {
    case Catraca::TesteConexao::Sucesso:
        Untfuncoes::Mensagem(QStringLiteral("INFORMAÇÃO"), QStringLiteral("Conexão realizada com sucesso."));
        return true;
    case Catraca::TesteConexao::SemResultado:
        // The message names the table and field held in the settings. Neither has a field on the
        // turnstile page, so this text is where the user gets to see them.
        Untfuncoes::MensagemSistema(kAtencao, QStringLiteral("Erro na tentativa de acesso à tabela ") + e.valor(QStringLiteral("CFG_CTETABELA")).trimmed()
                                                  + QStringLiteral(" , no campo  ") + e.valor(QStringLiteral("CFG_CTECAMPO")).trimmed());
        return false;
    case Catraca::TesteConexao::Erro:
        // The error text that came back with the result is added to the message, which is what
        // sets this case apart from the plain connection failure below.
        Untfuncoes::MensagemSistema(kAtencao, QStringLiteral("Erro na tentativa de conexão:\r\r") + r.erro);
        return false;
    // Leaves the switch instead of returning, so that the failure message and the false result
    // after it serve this case.
    case Catraca::TesteConexao::SemConexao: break;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha na conexão ao banco de dados. Favor rever os dados de conexão."));
    return false;
}

namespace {

// A folder that must be given, and exist, while its box is checked.
Verificacao pastaObrigatoria(int ordem, const char *pagina, const char *controle, const char *marcaChave, const char *pastaChave,
                             const QString &semPasta, const QString &inexistente)
{
    // The keys become strings before the lambda is made, and it captures everything by value, the
    // two messages included. The check outlives this call, and by then the caller's temporary
    // messages are gone.
    const QString m = QString::fromLatin1(marcaChave), k = QString::fromLatin1(pastaChave);
    // The return type is written out because the body returns both a bare nullopt and a refusal.
    // Those are different types, and the compiler could not deduce a single one from them.
    return checagem(ordem, pagina, controle, [=](const Edicao &e, const Contexto &ctx) -> std::optional<Recusa> {
        // With the box unchecked the folder is not examined at all, so an old path to a folder
        // that has since been removed does not block saving.
        if (!e.marcado(m))
            return std::nullopt;
        if (vazio(e.valor(k)))
            return recusa(semPasta);
        // The message is tested first, so no folder lookup takes place for a check that does not
        // ask for existence. A blank path never gets here, as it has its own message above.
        if (!inexistente.isEmpty() && !pastaExiste(ctx, e.valor(k)))
            return recusa(inexistente);
        return std::nullopt;
    });
}

// Shared by the two export checks. Being a namespace-level object it is built during static
// initialisation, so the checks should be created after that, not from another file's static
// initialiser.
const QString kPastaInexistente = QStringLiteral("Caminho Inválido. A Pasta selecionada não existe.");

std::vector<Verificacao> checagensCatraca()
{
    // The empty last argument turns off the existence test: with the FIT box checked a path must
    // be given, but one that is not on disk is accepted.
    return {pastaObrigatoria(27, "pgCatraca", "edtPathCatrFit", "CFG_TRABCATRFIT", "CFG_PATHCATRFIT",
                             QStringLiteral("Informe o caminho da pasta de integração."), {})};
}

// The connection settings that check 63 demands: four for sending, then four for receiving. A new
// FTP field on the page becomes mandatory only if its key is added here too. The integration
// agreement is not in the list, so leaving it blank is accepted.
const char *const kFtp[] = {"CFG_IMPSALDOCTAENDERECOENVIO", "CFG_IMPSALDOCTAPORTAENVIO", "CFG_IMPSALDOCTAUSUARIOENVIO",
                            "CFG_IMPSALDOCTASENHAENVIO",    "CFG_IMPSALDOCTAENDERECOREC", "CFG_IMPSALDOCTAPORTAREC",
                            "CFG_IMPSALDOCTAUSUARIOREC",    "CFG_IMPSALDOCTASENHAREC"};

// Builds the data export page: sales receipts, the CAT-52 file, product prices, order passwords
// and the import of customer balances. The balance fields use one condition twice, as their rule
// and as their visibility, so that they are both usable and shown only while an import is chosen.
Pagina exportacao()
{
    Pagina p;
    p.objeto = QStringLiteral("pgExportacaoDados");
    p.titulo = QStringLiteral("Exportação de Dados");
    const QString cupom = QStringLiteral("Exportação de Cupom de Venda ");
    const QString preco = QStringLiteral("Exportação de preço de produto ");
    const QString senha = QStringLiteral("Exportação de Senha de Pedido ");
    const QString envio = QStringLiteral("FTP Envio"), rec = QStringLiteral("FTP Recebimento");
    // True for any import other than none, with an empty setting counting as none. Check 63
    // repeats this test, so the FTP data is demanded exactly when its fields are shown; a change
    // to one has to be made in the other.
    auto saldo = [](const Edicao &e) {
        const QString v = e.valor(QStringLiteral("CFG_IMPSALDOCTA")).trimmed().toUpper();
        return !v.isEmpty() && v != QLatin1String("N");
    };
    p.aoCarregar = [](Edicao &e) {
        // The slash is added before the separators are converted, so it is converted along with
        // the rest: on Windows the path shown ends in "\CAT-52\" if the folder itself is named
        // that way. The value goes into a screen key, which the read-only field displays.
        e.carregarValor(QStringLiteral("TELA.CAT52"),
                        QDir::toNativeSeparators(Pastas::gravacao(*MDIdentity, QStringLiteral("CAT-52")) + QLatin1Char('/')));
    };
    p.campos = {
        marca("chkCFG_EXPCUPOMVENDA", "CFG_EXPCUPOMVENDA", QStringLiteral("Trabalhar com Exportação de Cupom de Venda"), cupom),
        pasta("dirCFG_EXPCUPOMVENDAPATH", "CFG_EXPCUPOMVENDAPATH", QStringLiteral("Caminho para geração do arquivo"), cupom),
        lista("cbxVersaoLayout", "CFG_EXPCUPOMVENDAVERSAO", QStringLiteral("Versão do Layout"), {QStringLiteral("1.0"), QStringLiteral("1.1")},
              {QStringLiteral("0"), QStringLiteral("1")}, cupom),
        marca("ckbCFG_EXPARQCAT52AUTO", "CFG_EXPARQCAT52AUTO", QStringLiteral("Exportar arquivo da Portaria CAT-52 automaticamente após a Redução Z"),
              QStringLiteral("Exportação de arquivo da Portaria CAT-52 ")),
        // Where the files go: the "CAT-52" folder the reduction writes them to, under the data
        // folder (the program's own folder stays read-only).
        texto("lblCat52", "TELA.CAT52", QStringLiteral("Pasta"), 0, QStringLiteral("Exportação de arquivo da Portaria CAT-52 "), Tipo::Leitura),
        marca("chkCFG_EXPORTPRECOPRODUTO", "CFG_EXPORTPRECOPRODUTO", QStringLiteral("Realizar a exportação de preço de produto"), preco),
        comRegra(pasta("dirCFG_PATHEXPORTPRECOPRODUTO", "CFG_PATHEXPORTPRECOPRODUTO", QStringLiteral("Caminho para geração do arquivo"), preco),
                 quando("CFG_EXPORTPRECOPRODUTO")),
        marca("ckbExpoArquSenh", "CFG_ZFDGERARARQSENHA", QStringLiteral(" Gerar arquivo de senha de pedido on-line"), senha),
        pasta("edtPathExpoArquSenh", "CFG_ZFDGERARARQSENHAPATH", QStringLiteral("Caminho para geração do arquivo"), senha),
        lista("cbCFG_IMPSALDOCTA", "CFG_IMPSALDOCTA", QStringLiteral("Importação de Saldo para Conta Cliente"),
              {QStringLiteral("Nenhum"), QStringLiteral("Corvimar")}, {QStringLiteral("N"), QStringLiteral("C")}),
        comVisivel(comRegra(texto("edtCFG_IMPSALDOCTAUSUARIOENVIO", "CFG_IMPSALDOCTAUSUARIOENVIO", QStringLiteral("Usuário"), 50, envio), saldo), saldo),
        comVisivel(comRegra(segredo(texto("edtCFG_IMPSALDOCTASENHAENVIO", "CFG_IMPSALDOCTASENHAENVIO", QStringLiteral("Senha"), 50, envio, Tipo::Senha)), saldo), saldo),
        comVisivel(comRegra(texto("edtCFG_IMPSALDOCTAENDERECOENVIO", "CFG_IMPSALDOCTAENDERECOENVIO", QStringLiteral("Endereço"), 100, envio), saldo), saldo),
        comVisivel(comRegra(texto("edtCFG_IMPSALDOCTAPORTAENVIO", "CFG_IMPSALDOCTAPORTAENVIO", QStringLiteral("Porta"), 6, envio), saldo), saldo),
        comVisivel(comRegra(texto("edtCFG_IMPSALDOCTAUSUARIOREC", "CFG_IMPSALDOCTAUSUARIOREC", QStringLiteral("Usuário"), 50, rec), saldo), saldo),
        comVisivel(comRegra(segredo(texto("edtCFG_IMPSALDOCTASENHAREC", "CFG_IMPSALDOCTASENHAREC", QStringLiteral("Senha"), 50, rec, Tipo::Senha)), saldo), saldo),
        comVisivel(comRegra(texto("edtCFG_IMPSALDOCTAENDERECOREC", "CFG_IMPSALDOCTAENDERECOREC", QStringLiteral("Endereço"), 100, rec), saldo), saldo),
        comVisivel(comRegra(texto("edtCFG_IMPSALDOCTAPORTAREC", "CFG_IMPSALDOCTAPORTAREC", QStringLiteral("Porta"), 6, rec), saldo), saldo),
        comVisivel(comRegra(codigo("edtConvInt", "CFG_CNV_CODIGOINTEGRACAO", QStringLiteral("Convênio de Integração"), kConvenio, 6,
                                   QStringLiteral("Convênio de Integração")),
                            saldo),
                   saldo),
    };
    return p;
}

// Two folder checks that also require the folder to exist, followed by the balance import's check.
// The folder ones come from pastaObrigatoria and differ only in keys, control and the text for a
// missing path.
std::vector<Verificacao> checagensExportacao()
{
    return {
        pastaObrigatoria(9, "pgExportacaoDados", "dirCFG_EXPCUPOMVENDAPATH", "CFG_EXPCUPOMVENDA", "CFG_EXPCUPOMVENDAPATH",
                         QStringLiteral("Informe o caminho para Exportação do cupom de venda."), kPastaInexistente),
        pastaObrigatoria(10, "pgExportacaoDados", "dirCFG_PATHEXPORTPRECOPRODUTO", "CFG_EXPORTPRECOPRODUTO", "CFG_PATHEXPORTPRECOPRODUTO",
                         QStringLiteral("Informe o caminho para Exportação de preço de produto."), kPastaInexistente),
        checagem(63, "pgExportacaoDados", "cbCFG_IMPSALDOCTA",
                 [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
                     // With no import chosen, whatever was left in the FTP settings is ignored and
                     // the check passes.
                     const QString v = e.valor(QStringLiteral("CFG_IMPSALDOCTA")).trimmed().toUpper();
                     if (v.isEmpty() || v == QLatin1String("N"))
                         return std::nullopt;
                     // Stops at the first blank setting, since the message is the same for all of
                     // them. With only the receiving port missing the user gets this general text,
                     // and the refusal is tied to the import list, not to the port field.
                     for (const char *k : kFtp)
                         if (vazio(e.valor(QString::fromLatin1(k))))
                             return recusa(QStringLiteral("Existe informações de FTP de envio/recebimento de saldo para conta cliente não informado."));
                     return std::nullopt;
                 }),
    };
}

// The number of days applies only while forced password change is checked. The numeric field's own
// range, 0 to 9999, is the only limit set here, as the page is registered without checks.
Pagina seguranca()
{
    Pagina p;
    p.objeto = QStringLiteral("pgSeguranca");
    p.titulo = QStringLiteral("Segurança");
    p.campos = {
        marca("ckbCFG_USUARIOFORCARTROCASENHA", "CFG_USUARIOFORCARTROCASENHA", QStringLiteral("Forçar troca de senha de usuário")),
        comRegra(inteiro("edtCFG_USUARIOPERIODOTROCASENHA", "CFG_USUARIOPERIODOTROCASENHA", QStringLiteral("Período para troca de senha (dias)"), 0, 9999),
                 quando("CFG_USUARIOFORCARTROCASENHA")),
    };
    return p;
}

// Builds the log page, where the number of days to keep applies only while logging is checked.
Pagina paginaLog()
{
    Pagina p;
    p.objeto = QStringLiteral("pgLog");
    p.titulo = QStringLiteral("Log");
    p.campos = {
        marca("ckbLOG", "CFG_LOG", QStringLiteral("Trabalhar com Log")),
        comRegra(inteiro("speLOGDIAS", "CFG_LOGDIAS", QStringLiteral("Período para armazenar os últimos logs"), 0, 999), quando("CFG_LOG")),
    };
    // Relies on the number of days being the last field in the list. A field added after it would
    // take the "dias" suffix in its place.
    p.campos.back().sufixo = QStringLiteral("dias");
    comAjuda(p, {"ckbLOG", "speLOGDIAS"});
    return p;
}

std::vector<Verificacao> checagensLog()
{
    return {checagem(49, "pgLog", "speLOGDIAS", [](const Edicao &e, const Contexto &) {
        // The field's range allows 0, which is fine while logging is off, so the lower limit
        // cannot simply be raised. With logging on, 0 is refused and 1 is the least accepted.
        return e.marcado(QStringLiteral("CFG_LOG")) && inteiroDe(e, "CFG_LOGDIAS") <= 0
                   ? recusa(QStringLiteral("Digite o número de dias para armazenamento dos últimos logs."))
                   : std::nullopt;
    })};
}

// Builds the communicator page, where the copy box is the only field that is not read-only. The
// site codes and the synchronisation state are put into screen keys on loading, so what is
// displayed is kept apart from the stored settings.
Pagina comunicador()
{
    Pagina p;
    p.objeto = QStringLiteral("pgComunicador");
    p.titulo = QStringLiteral("Comunicador");
    const QString sincronismo = QStringLiteral(" Sincronismo (caminhos padrões do Sistema) ");
    p.campos = {
        // Shown only, and left empty by this screen.
        texto("edtPATHSINC", "TELA.PATHSINC", QStringLiteral("Caminho para sincronização de arquivos"), 0, sincronismo, Tipo::Leitura),
        marca("ckbCOPIARARQMOV", "CFG_COPIARARQMOV", QStringLiteral("Fazer cópia de arquivo de movimento"), sincronismo),
        comRegra(texto("edtPATHCOPIA", "TELA.PATHCOPIA", QStringLiteral("Caminho para cópia de arquivo de movimento"), 0, sincronismo,
                       Tipo::Leitura),
                 quando("CFG_COPIARARQMOV")),
        texto("pnlFranqueador", "TELA.LOJ_CODFRSITE", QStringLiteral("Franqueador"), 0, QStringLiteral("Dados do Site Mendro"), Tipo::Leitura),
        texto("pnlLojaSite", "TELA.LOJ_CODLJSITE", QStringLiteral("Loja"), 0, QStringLiteral("Dados do Site Mendro"), Tipo::Leitura),
        texto("pnlCFG_SINCALIQUOTA", "TELA.SINCALIQUOTA", QStringLiteral("Sincronização de Alíquota"), 0, QStringLiteral("Dados do Site Mendro"),
              Tipo::Leitura),
    };
    // Shown only: the store's site codes from its row, the aliquot synchronisation as "Sim"/"Não".
    p.aoCarregar = [](Edicao &e) {
        // The translated text goes to a key of its own, so the setting itself keeps its "S" or
        // other value. Anything but "S", including a blank, is shown as "Não".
        e.carregarValor(QStringLiteral("TELA.SINCALIQUOTA"),
                        e.valor(QStringLiteral("CFG_SINCALIQUOTA")).trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("Sim")
                                                                                                              : QStringLiteral("Não"));
        DataSetPtr ds;
        // Declared empty outside the query, so a failed query or a store without a row shows blank
        // codes instead of stopping the load.
        QString franqueador, loja;
        // The store number is passed as a bound parameter. The data set is examined only after the
        // query reports success: the && stops before ds is dereferenced when the query failed and
        // may have left it unset.
        if (MDDatabase->Consultar(QStringLiteral("SELECT LOJ_CODFRSITE, LOJ_CODLJSITE FROM CADLOJA WHERE LOJ_CODIGO = :LOJ"), ds,
                                  TMDDatabase::ibtAuxiliar, {{"LOJ", e.loja()}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty()) {
            franqueador = ds->FieldByName(QStringLiteral("LOJ_CODFRSITE")).asString().trimmed();
            loja = ds->FieldByName(QStringLiteral("LOJ_CODLJSITE")).asString().trimmed();
        }
        // Both keys are written even when nothing was found, so that codes from an earlier load
        // cannot stay on screen for a store that has none.
        e.carregarValor(QStringLiteral("TELA.LOJ_CODFRSITE"), franqueador);
        e.carregarValor(QStringLiteral("TELA.LOJ_CODLJSITE"), loja);
    };
    comAjuda(p, {"edtPATHSINC", "ckbCOPIARARQMOV", "edtPATHCOPIA"});
    return p;
}

// These checks read the communicator record of the edition, not setting keys, and they name
// controls that are not in this page's list of fields. Their numbers need not be unique: 1 and 48
// are each used twice, so that every control gets its own message.
std::vector<Verificacao> checagensComunicador()
{
    return {
        checagem(1, "pgComunicador", "cbxServidor",
                 [](const Edicao &e, const Contexto &) {
                     // A server is demanded only when there are servers to choose from; otherwise
                     // the user would be stuck on an empty list. Zero and below stand for "none
                     // chosen".
                     return e.haServidores() && e.comunicador().servidor <= 0 ? recusa(QStringLiteral("Selecione o Servidor WEB / Comunicador Mendro."))
                                                          : std::nullopt;
                 }),
        // The store's own server takes a port the network can use, or none.
        checagem(1, "pgComunicador", "edtPortComu",
                 [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
                     const Comunicador &c = e.comunicador();
                     // The port matters only when the store's own server is selected. For another
                     // server a wrong port left in the field is ignored.
                     if (c.servidor != kServidorProprio || vazio(c.porta))
                         return std::nullopt;
                     bool ok = false;
                     // toInt rejects text that is not entirely a number, so "80a" fails through
                     // ok, while "0" and "65536" convert but fall outside the range. "8080"
                     // passes.
                     const int porta = c.porta.trimmed().toInt(&ok);
                     return ok && porta > 0 && porta <= 65535 ? std::nullopt : recusa(QStringLiteral("Porta do comunicador inválida."));
                 }),
        // a store synchronised with the head office logs in to the communicator
        checagem(48, "pgComunicador", "edtUsuarioComunicador",
                 [](const Edicao &e, const Contexto &ctx) {
                     // Only a synchronised store needs a login, and the context says whether it is
                     // one. The user and the password are checked separately, so each refusal
                     // points at its own control.
                     return ctx.sincronismo && vazio(e.comunicador().usuario) ? recusa(QStringLiteral("Digite o usuário para o COMUNICADOR."))
                                                                               : std::nullopt;
                 }),
        checagem(48, "pgComunicador", "edtSenhaComunicador",
                 [](const Edicao &e, const Contexto &ctx) {
                     return ctx.sincronismo && vazio(e.comunicador().senha)
                                ? recusa(QStringLiteral("Digite a senha do usuário para o COMUNICADOR."))
                                : std::nullopt;
                 }),
    };
}

// Builds the page of printed headers and footers. Several fields carry the same label, such as
// "Linha 1", and only the group title tells them apart on screen, so a new line needs the right
// group as well as the right key. The printed lines are limited to 48 characters.
Pagina cabecalhoRodape()
{
    Pagina p;
    p.objeto = QStringLiteral("pgCabecalhoRodape");
    p.titulo = QStringLiteral("Cabeçalho & Rodapé");
    const QString cab = QStringLiteral("Cabeçalho de Cupom não fiscal"), rod = QStringLiteral("Rodapé de Cupom não fiscal");
    const QString cv = QStringLiteral("Cabeçalho de Contra-Vale"), fis = QStringLiteral("Rodapé de Cupom Fiscal / S@T / NFC-e");
    const QString mesa = QStringLiteral("Conferência Venda Mesa"), cartao = QStringLiteral("Conferência Venda Cartão");
    p.campos = {
        marca("ckbCFG_CABIMPRIMIRDADOSLOJA", "CFG_CABIMPRIMIRDADOSLOJA", QStringLiteral("Imprimir identificação da loja"), cab),
        texto("edtM1CABECCUP", "CFG_M1CABECCUP", QStringLiteral("Linha 1"), 48, cab),
        texto("edtM1RODCUP", "CFG_M1RODCUP", QStringLiteral("Linha 1"), 48, rod),
        texto("edtM2RODCUP", "CFG_M2RODCUP", QStringLiteral("Linha 2"), 48, rod),
        texto("edtM1CABCVALE", "CFG_M1CABCVALE", QStringLiteral("Linha 1"), 48, cv),
        texto("edtM1RODCUPFISCAL", "CFG_M1RODCUPFISCAL", QStringLiteral("Linha 1"), 48, fis),
        texto("edtM2RODCUPFISCAL", "CFG_M2RODCUPFISCAL", QStringLiteral("Linha 2"), 48, fis),
        texto("edtM3RODCUPFISCAL", "CFG_M3RODCUPFISCAL", QStringLiteral("Linha 3"), 48, fis),
        texto("dbeCFG_MSGSEMINFOCPFDOCFISCAL", "CFG_MSGSEMINFOCPFDOCFISCAL", QStringLiteral("Mensagem de cliente não indentificado na venda"), 0, fis),
        marca("ckbCFG_RODAPEPRODUCAO", "CFG_RODAPEPRODUCAO", QStringLiteral("Imprimir cabeçalho de cupom após a comanda de produção")),
        texto("edMensRodaConfMesa1", "CFG_MENSRODAVENDMESA1", QStringLiteral("Linha 1"), 48, mesa),
        texto("edMensRodaConfMesa2", "CFG_MENSRODAVENDMESA2", QStringLiteral("Linha 2"), 48, mesa),
        texto("edMensRodaConfMesa3", "CFG_MENSRODAVENDMESA3", QStringLiteral("Linha 3"), 48, mesa),
        texto("edMensRodaConfCart1", "CFG_MENSRODAVENDCART1", QStringLiteral("Linha 1"), 48, cartao),
        texto("edMensRodaConfCart2", "CFG_MENSRODAVENDCART2", QStringLiteral("Linha 2"), 48, cartao),
        texto("edMensRodaConfCart3", "CFG_MENSRODAVENDCART3", QStringLiteral("Linha 3"), 48, cartao),
    };
    comAjuda(p, {"ckbCFG_RODAPEPRODUCAO", "edtM1CABECCUP", "edtM2RODCUP", "edtM1CABCVALE", "edtM1RODCUPFISCAL", "edtM2RODCUPFISCAL",
                 "edtM3RODCUPFISCAL", "ckbCFG_CABIMPRIMIRDADOSLOJA"});
    return p;
}

// Only the first footer line of the non-fiscal receipt and the voucher header are mandatory. The
// other lines may be left blank without a refusal from this page.
std::vector<Verificacao> checagensCabecalho()
{
    return {
        checagem(43, "pgCabecalhoRodape", "edtM1RODCUP",
                 [](const Edicao &e, const Contexto &) {
                     return vazio(e.valor(QStringLiteral("CFG_M1RODCUP"))) ? recusa(QStringLiteral("Preencha o campo RODAPÉ DE CUPOM.")) : std::nullopt;
                 }),
        checagem(44, "pgCabecalhoRodape", "edtM1CABCVALE",
                 [](const Edicao &e, const Contexto &) {
                     return vazio(e.valor(QStringLiteral("CFG_M1CABCVALE"))) ? recusa(QStringLiteral("Preencha o campo CABEÇALHO DE CONTRA-VALE."))
                                                                             : std::nullopt;
                 }),
    };
}

// Builds the sale layout page. Every field is tied to the store being in charge of its own
// options, and the return to groups also needs the overlapped layout, stored as "2".
Pagina layoutVenda()
{
    Pagina p;
    p.objeto = QStringLiteral("pgLayoutVenda");
    p.titulo = QStringLiteral("Layout Venda");
    // The touch sale options come from the head office when CFG_SINCVO is "S".
    auto local = [](const Edicao &e) { return e.valor(QStringLiteral("CFG_SINCVO")).trimmed().toUpper() != QLatin1String("S"); };
    p.campos = {
        comRegra(lista("cmbLayoutVenda", "CFG_LAYOUTVENDA", QStringLiteral("Layout das telas de vendas"),
                       {QStringLiteral(" Grupo na Horizontal"), QStringLiteral(" Grupo na Vertical"), QStringLiteral(" Grupo/Produto Sobreposto")},
                       {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
                 local),
        comRegra(marca("ckbCFG_LayoutVendaImgGrp", "CFG_LayoutVendaImgGrp", QStringLiteral("Trabalhar com imagem nos grupos")), local),
        comRegra(marca("ckbCFG_LayoutVendaImgProd", "CFG_LayoutVendaImgProd", QStringLiteral("Trabalhar com imagem nos produtos")), local),
        // Owned by the head office like its siblings: showing the page does not enable it again
        // while the options come from there (a change made here would be overwritten by the next
        // synchronisation, and the layout it depends on cannot be changed here either).
        comRegra(marca("ckbCFG_LayoutVendaVoltaGrupo", "CFG_LayoutVendaVoltaGrupo", QStringLiteral("Voltar para os grupos após lançamento")),
                 [local](const Edicao &e) { return local(e) && e.valor(QStringLiteral("CFG_LAYOUTVENDA")).trimmed() == QLatin1String("2"); }),
    };
    return p;
}

} // namespace

// Builds each page and hands it over together with its checks; composition, security and sale
// layout have none. A new page needs its builder, its checks and a line here, or it is never
// registered. Call it after static initialisation, because the builders use namespace-level
// strings and the external agreement query.
void RegistrarPaginasDiversas()
{
    registrarPagina(combinacao(), checagensCombinacao());
    registrarPagina(composicao());
    registrarPagina(contaCliente(), checagensContaCliente());
    registrarPagina(catraca(), checagensCatraca());
    registrarPagina(exportacao(), checagensExportacao());
    registrarPagina(seguranca());
    registrarPagina(paginaLog(), checagensLog());
    registrarPagina(comunicador(), checagensComunicador());
    registrarPagina(cabecalhoRodape(), checagensCabecalho());
    registrarPagina(layoutVenda());
}

} // namespace ConfigGeral
