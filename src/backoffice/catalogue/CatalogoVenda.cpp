/*
 * Supports the sales catalogue with record deletion, insertion under the next free code, a
 * data-version counter and two outgoing notices about products. The notices go through hooks: the
 * public functions call what is held in Ganchos, whose constructor supplies the built-in versions
 * defined here. One built-in queues a JSON request in a database table, the other writes a small
 * control file into a configured folder. RetaguardaEscopo ties the creation and release of
 * TMDRetaguarda to a C++ scope.
 */
#include "backoffice/catalogue/CatalogoVenda.h"

#include "core/ArquivoAtomico.h"
#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/TMDRetaguarda.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/FbClient.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace CatalogoVenda {

namespace {

// The engine's codes of "violation of FOREIGN KEY constraint" and of a rule's exception (the
// sale types' "related" rule).
constexpr qint64 ViolacaoChaveEstrangeira = 335544466;
constexpr qint64 ExcecaoRegra = 335544517;

} // namespace

// Remembers what Criar returned, so that the destructor releases only when this scope did the
// creating; a scope for which Criar returned false leaves the object alone.
RetaguardaEscopo::RetaguardaEscopo() : m_criado(TMDRetaguarda::Criar(*MDDatabase)) {}

RetaguardaEscopo::~RetaguardaEscopo()
{
    if (m_criado)
        TMDRetaguarda::Liberar();
}

void AtualizarVersaoDados()
{
    TMDCore &md = ModuloAtual();
    (void)MDCounters(md).GerarControle(MDIdentity(md).iLOJ_CODIGO, QStringLiteral("VER_VERSAODADOS"));
}

// Tries `codigo` and then each following number while the insert reports a duplicate key: starting
// at 7 with 7 and 8 taken, it returns 9. Any other failure ends the search at once with 0, so 0
// always means nothing was stored. The callback must therefore report duplicates as
// rsChaveDuplicada.
int InserirComProximoCodigo(int codigo, const std::function<quint8(int)> &inserir)
{
    // A start of zero or less never enters the loop. The upper bound stops one short of the
    // largest int, so ++c cannot overflow.
    for (int c = codigo; c > 0 && c <= 2147483647 - 1; ++c) {
        const quint8 r = inserir(c);
        if (r == TMDDatabase::rsOk)
            return c;
        if (r != TMDDatabase::rsChaveDuplicada)
            return 0;
    }
    return 0;
}

bool ExcluirRegistro(const QString &sql, const SqlParams &params)
{
    TMDCore &md = ModuloAtual();
    try {
        // Runs in a transaction of its own, and the commit sits inside the try so that an error
        // raised there is handled like one from the statement.
        auto tr = MDDatabase(md).ibdConexao()->startTransaction();
        MDDatabase(md).ibdConexao()->execute(*tr, sql, params);
        tr->commit();
        return true;
    } catch (const FbError &e) {
        // Both codes mean that the record is still in use, so the operator gets the
        // related-records message; other database errors go to TratarErro with the statement.
        if (e.has(ViolacaoChaveEstrangeira) || e.has(ExcecaoRegra)) {
            Untfuncoes::MensagemFK();
            return false;
        }
        (void)MDDatabase(md).TratarErro(e, QStringLiteral("ExcluirRegistro"), sql);
        return false;
    }
}

// Each line has the form action|product|delivery type: "1|25|0" gives acao 1, pro_Codigo 25 and
// pin_TipoEntrega 0, with the server, franchise and store codes taken from the identity. Text that
// is not a number becomes 0 through toInt.
QString CorpoRequProdIndi(const QStringList &linhas)
{
    const TMDCore &md = ModuloAtual();
    QStringList itens;
    for (const QString &l : linhas) {
        const QStringList c = l.split(QLatin1Char('|'));
        // Lines without exactly three parts are left out silently; if none remains, the body is
        // {"items":[]}.
        if (c.size() != 3)
            continue;
        itens << QStringLiteral("{\"ser_Codigo\":%1,\"frq_Codigo\":%2,\"loj_Codigo\":%3,\"acao\":%4,\"pro_Codigo\":%5,"
                                "\"pin_TipoEntrega\":%6}")
                     .arg(MDIdentity(md).gi_CodiServ)
                     .arg(MDIdentity(md).gi_CodiFran)
                     .arg(MDIdentity(md).gi_CodiLoja)
                     .arg(c[0].toInt())
                     .arg(c[1].toInt())
                     .arg(c[2].toInt());
    }
    return QStringLiteral("{\"items\":[%1]}").arg(itens.join(QLatin1Char(',')));
}

namespace {

// The built-in hand-over: the request queued in the platform's outbox.
bool enfileirarRequProdIndi(const QStringList &linhas)
{
    TMDCore &md = ModuloAtual();
    const int loja = MDIdentity(md).iLojaPadrao;
    const int controle = MDCounters(md).GerarControle(loja, QStringLiteral("CCR_CODIGO"));
    // Without a positive control number the request has no CCR_CODIGO to be stored under, so
    // nothing is queued.
    if (controle <= 0)
        return false;
    return MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO ZUNTFOODREQUISICAO (LOJ_CODIGO, CAC_CODIGO, CCR_CODIGO, CCR_TIPOREQ, "
                                         "CCR_PARAMETRO) VALUES (:LOJ, 4, :CCR, 1, :CORPO)"),
                          3, TMDDatabase::ibtAuxiliar,
                          {{"LOJ", loja}, {"CCR", controle}, {"CORPO", CorpoRequProdIndi(linhas)}})
        == TMDDatabase::rsOk;
}

// The built-in control file, written as the call-centre exchange expects it.
bool gravarArqCallCenterControleProduto(int acao, int produto)
{
    TMDCore &md = ModuloAtual();
    // The store code, the configured path and the folder are checked before anything is written,
    // each with its own message, so the operator learns which setting is missing.
    if (MDIdentity(md).iLOJ_CALLCODIGO <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código da loja no call-center não está definido."));
        return false;
    }
    const QString destino = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CALLPATHSTATUSPROD")).trimmed();
    if (destino.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Caminho do arquivo de Controle de Produtos do Call-Center não informado."));
        return false;
    }
    if (!QDir(destino).exists()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Caminho do arquivo de Controle de Produtos do Call-Center não existe."));
        return false;
    }
    // The time comes from the database server, so the stamp does not depend on the clock of the
    // workstation.
    const QDateTime agora = MDDatabase(md).DataHoraServidor();
    // Fixed-position text without separators: action 1, store 7 and product 25 give "0301", then
    // date and time, then "0007" and "0025". The widths are minimums, so a product code above 9999
    // lengthens the line and the file name.
    const QString linha = QStringLiteral("03%1%2%3%4%5\r\n")
                              .arg(acao, 2, 10, QLatin1Char('0'))
                              .arg(agora.toString(QStringLiteral("dd/MM/yyyy")), agora.toString(QStringLiteral("HH:mm:ss")))
                              .arg(MDIdentity(md).iLOJ_CALLCODIGO, 4, 10, QLatin1Char('0'))
                              .arg(produto, 4, 10, QLatin1Char('0'));
    // Written whole under its final name in the call centre's folder, so the call centre never
    // reads half a file; an older file of the product is replaced.
    const QString arquivo = QDir(destino).filePath(QStringLiteral("%1.prd").arg(produto, 4, 10, QLatin1Char('0')));
    QString erro;
    if (!gravarArquivoAtomico(arquivo, linha.toLatin1(), erro)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu um erro: ") + erro);
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("CALLCENTER"), QStringLiteral("Falha ao mover o arquivo produto.txt para o destino."));
        return false;
    }
    return true;
}

} // namespace

// Pairs each hook with its name and built-in function; the public functions below reach them
// through Ganchos::instancia().
Ganchos::Ganchos()
    : EnviRequProdIndi{Registro, "EnviRequProdIndi", &enfileirarRequProdIndi},
      GerarArqCallCenterControleProduto{Registro, "GerarArqCallCenterControleProduto", &gravarArqCallCenterControleProduto}
{
}

MENDRO_REGISTRO_GANCHOS(Ganchos)

bool EnviRequProdIndi(const QStringList &linhas)
{
    // Nothing to send counts as success, and the hook is not called.
    if (linhas.isEmpty())
        return true;
    // The call yields an optional; when it holds no result, value_or reports the sending as
    // failed.
    return chamarOuAvisar(Ganchos::instancia().EnviRequProdIndi,
                          {true, QStringLiteral("O envio da indisponibilidade de produtos ao pedido online")}, linhas)
        .value_or(false);
}

bool GerarArqCallCenterControleProduto(int acao, int produto)
{
    // Unlike the request above, there is no early exit here: each call reaches the hook, and an
    // absent result again becomes false.
    return chamarOuAvisar(Ganchos::instancia().GerarArqCallCenterControleProduto,
                          {true, QStringLiteral("O arquivo de controle de produtos do call-center")}, acao, produto)
        .value_or(false);
}

} // namespace CatalogoVenda
