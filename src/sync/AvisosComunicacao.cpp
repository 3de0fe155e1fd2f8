/*
 * Turns what the exchange has to tell the operator into hook calls, and gives each notice hook a
 * plain default. A connection error arrives as raw text: its number is cut out and looked up in a
 * table of socket texts, and the result goes to the hook together with the port. The other
 * functions forward their arguments to one hook each. The message notices pass true and a name for
 * the notice, while the progress calls pass false and an empty name.
 */
#include "sync/AvisosComunicacao.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"

#include <QHash>

namespace Sincronismo {

// Each hook set here gets the registry's name, its own name and a default handler. corrigirCRZ is
// absent from the list because the header initialises it at its declaration.
Ganchos::Ganchos()
    : erroConexao{Registro, "erroConexao",
                  [](int, const QString &mensagem) {
                      // The port is accepted but not shown. The fixed text ends in a colon without
                      // a line break, so the "\r" added here puts the reason on its own line.
                      Untfuncoes::Mensagem(QStringLiteral("Conexão não estabelecida."),
                                           TextoErroConexao() + QStringLiteral("\r") + mensagem);
                  }},
      mensagemServidor{Registro, "mensagemServidor",
                       [](int, const QString &titulo, bool alternativo, const QString &mensagem) {
                           // The title comes as a const reference, so the dots are removed from a
                           // copy. Every dot goes, not just a final one: "Aviso 1.2." becomes
                           // "Aviso 12".
                           QString t = titulo;
                           t.remove(QLatin1Char('.'));
                           // In this default only the added sentence tells that the alternative
                           // server carried the connection. The message kind, the handler's
                           // unnamed first argument, has no effect here.
                           Untfuncoes::Mensagem(t, alternativo ? mensagem + QStringLiteral("\r*Conexão realizada pelo Comunicador Server Alternativo.")
                                                               : mensagem);
                       }},
      produtosReferencia{Registro, "produtosReferencia",
                         [](const QString &lista) {
                             // The list goes in as received. The fixed texts bring the breaks
                             // before and after it, so the caller needs none at either end.
                             Untfuncoes::Mensagem(kAtencao, QStringLiteral("Os produtos abaixo possuem \"Produtos de referência\" não cadastrados:\r")
                                                                + lista
                                                                + QStringLiteral("\rA inclusão foi realizada com sucesso, porém, os produtos "
                                                                                 "deverão ser configurados normalmente no PDV."));
                         }},
      // Without a window the progress has nowhere to show: the work goes on unseen.
      mensagemComProgresso{Registro, "mensagemComProgresso", [](const QString &, const QString &, bool, int) {}},
      atualizarMensProgresso{Registro, "atualizarMensProgresso", [] {}},
      definirMaximoMensProgresso{Registro, "definirMaximoMensProgresso", [](int) {}}
{
}

MENDRO_REGISTRO_GANCHOS(Ganchos)

QString TextoErroConexao()
{
    return QStringLiteral("Não foi possível estabelecer a conexão com o servidor do \r\ncomunicador.\r\n"
                          "- Verifique se você está conectado à Internet;\r\n"
                          "- Se você possui um FireWall e ele está ativado, verifique \r\n"
                          "  se a porta do ComunicadorMendro está liberada.\r\n"
                          "A mensagem de erro original é a seguinte:");
}

// For "Socket Error # 10061\r\nConnection refused." the text after "# " is cut at the line end and
// "10061" is converted, giving 10061. Callers can use -1 as "no number", since the table of texts
// has no such key.
int NumeroErroSocket(const QString &Mensagem)
{
    // The blank is part of the mark: "#10061" is not recognised and gives -1.
    const qsizetype i = Mensagem.indexOf(QStringLiteral("# "));
    if (i < 0)
        return -1;
    QString resto = Mensagem.mid(i + 2);
    // Without this cut the text of the following lines would stay attached to the digits and the
    // conversion would fail. A message that ends right after the number has nothing to cut.
    const qsizetype fim = resto.indexOf(QStringLiteral("\r\n"));
    if (fim >= 0)
        resto.truncate(fim);
    // toInt answers 0 on failure, so the flag is what keeps an unreadable number from passing as
    // error 0.
    bool ok = false;
    const int n = resto.toInt(&ok);
    return ok ? n : -1;
}

// A known number replaces the whole original message with the table's text. Any other number,
// including the -1 of NumeroErroSocket, hands the message back untouched, so the original reason
// is not lost.
QString MensagemErroSocket(int Numero, const QString &Mensagem)
{
    // Built once, on the first call, and only read afterwards.
    static const QHash<int, QString> textos = {
        {10004, QStringLiteral(" Operação cancelada.")},
        {10013, QStringLiteral(" O endereço fornecido é um endereço de transmissão, mas a bandeira não esta definida.")},
        {10014, QStringLiteral(" Argumento invalido.")},
        {10022, QStringLiteral(" Endereço ou escuta negado antes do ascesso.")},
        {10024, QStringLiteral(" Nenhum arquivo de descrição esta habilitado, fila vazia.")},
        {10035, QStringLiteral(" A comunicação é non-blocking e a operação especificada obstruirá.")},
        {10036, QStringLiteral(" Uma operação de bloqueamento com a comunicação do omnino esta sendo exercida.")},
        {10037, QStringLiteral(" Operação completa, sem nenhum bloqueio.")},
        {10038, QStringLiteral(" O descritor não é um meio de comunicação valido.")},
        {10039, QStringLiteral(" Endereço de destino requerido.")},
        {10040, QStringLiteral(" O datagrama é muito grande par criar o Buffer, e esta bloqueado. ")},
        {10041, QStringLiteral(" A porta especificada não é valida para essa operação.")},
        {10042, QStringLiteral(" Erro desconhecido ou insuportado.")},
        {10043, QStringLiteral(" A porta especificada não suporta essa conexão.")},
        {10044, QStringLiteral(" Tipo de conexão não valido para esse endereço.")},
        {10045, QStringLiteral(" Essa conexão não foi feita para essa comunicação.")},
        {10047, QStringLiteral(" Endereço familiar não suportado.")},
        {10048, QStringLiteral(" Endereço sendo usado.")},
        {10049, QStringLiteral(" Endereço não acessivel desse terminal.")},
        {10050, QStringLiteral(" O sub-sistema de rede falhou.")},
        {10051, QStringLiteral(" A conexão nao pode ser ascessada por esse terminal nesse momento.")},
        {10052, QStringLiteral(" Conexão abortou quando SO_KEEPALIVE é definido.")},
        {10053, QStringLiteral(" A conexão acabou por esgotamento de tempo ou outro erro.")},
        {10054, QStringLiteral(" Conexão acabada pelo servidor.")},
        {10055, QStringLiteral(" Sem espaço suficiente.")},
        {10056, QStringLiteral(" Conexão ja ativa.")},
        {10057, QStringLiteral(" Conexão não ativa.")},
        {10058, QStringLiteral(" Conexão foi fechada.")},
        {10060, QStringLiteral(" O tempo de resposta do servidor esgotou.")},
        {10061, QStringLiteral(" Conexão rejeitada.")},
        {10201, QStringLiteral(" Conexão ja criada para esse objeto.")},
        {10202, QStringLiteral(" Conexão não criada para esse objeto.")},
        {11001, QStringLiteral(" Resposta autoritaria: Destino não alcançado.")},
        {11002, QStringLiteral(" Resposta não autoritaria: Destino não alcançado.")},
        {11003, QStringLiteral(" Erro incorrigivel.")},
        {11004, QStringLiteral(" Nome válido, mas nenhuma conexão.")},
    };
    const auto it = textos.constFind(Numero);
    if (it == textos.constEnd())
        return Mensagem;
    // The prefix ends in a blank and the texts begin with one, so 10061 gives "(10061)", two
    // blanks and "Conexão rejeitada.".
    return QStringLiteral("(%1) ").arg(Numero) + *it;
}

// The message is used twice: as the source of the number and as the fallback text when that number
// is not in the table.
void TratarMensagemErroSocket(int Porta, const QString &Mensagem)
{
    (void)chamarOuAvisar(Ganchos::instancia().erroConexao, {true, QStringLiteral("O aviso de conexão não estabelecida")}, Porta,
                         MensagemErroSocket(NumeroErroSocket(Mensagem), Mensagem));
}

// The hook takes the alternative-server flag before the text, while this function takes it last;
// keep the swap when changing either signature.
void Dialogo(int iIcone, const QString &Titulo, const QString &Texto, bool ServidorAlternativo)
{
    (void)chamarOuAvisar(Ganchos::instancia().mensagemServidor, {true, QStringLiteral("A mensagem do servidor")}, iIcone, Titulo,
                         ServidorAlternativo, Texto);
}

void AvisarProdutosReferencia(const QString &Lista)
{
    (void)chamarOuAvisar(Ganchos::instancia().produtosReferencia, {true, QStringLiteral("O aviso de produtos de referência")}, Lista);
}

// Exibir is passed on rather than tested here: closing the notice is the handler's work, so the
// call is made for false too.
void MensagemComProgresso(const QString &Titulo, const QString &Mensagem, bool Exibir, int Maximo)
{
    (void)chamarOuAvisar(Ganchos::instancia().mensagemComProgresso, {false, {}}, Titulo, Mensagem, Exibir, Maximo);
}

// The default handler is empty, so the code that writes the movement can report steps without
// first asking whether a window exists.
void AtualizarMensProgresso()
{
    (void)chamarOuAvisar(Ganchos::instancia().atualizarMensProgresso, {false, {}});
}

void DefinirMaximoMensProgresso(int Maximo)
{
    (void)chamarOuAvisar(Ganchos::instancia().definirMaximoMensProgresso, {false, {}}, Maximo);
}

} // namespace Sincronismo
