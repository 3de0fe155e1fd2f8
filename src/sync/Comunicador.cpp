#include "sync/Comunicador.h"

#include "core/ArquivoAtomico.h"
#include "core/IniFile.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/security/Segredo.h"
#include "core/store/TMDLojas.h"
#include "sync/ArquivoMovimento.h"
#include "sync/AvisosComunicacao.h"
#include "sync/FormatoMovimento.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>

namespace Sincronismo {

namespace {

// The Z counters of the sales of the days about to go are set from the reductions first, so the
// coupons carry the reduction they belong to; the same rule as the legal files' (homologation mode
// skips it). A failure is asked about: "Não" stops the send. Without days there is nothing to set.
bool corrigirReducaoZ(TMDCore &md, const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid() || !fim.isValid())
        return true;
    return CorrigirCRZAntes(md, Ganchos::instancia().corrigirCRZ, inicio, fim, QStringLiteral("o envio do movimento"));
}

const QString kIntencao = QStringLiteral("ENVIO.PEND");

std::function<std::unique_ptr<JanelaTroca>()> &fabricaJanela()
{
    static std::function<std::unique_ptr<JanelaTroca>()> f;
    return f;
}

// The window of one exchange, when the program installed one; it goes when the exchange ends.
std::unique_ptr<JanelaTroca> abrirJanela(Matriz::Conexao &c)
{
    std::unique_ptr<JanelaTroca> j = fabricaJanela() ? fabricaJanela()() : nullptr;
    if (j) {
        c.aoPasso = [p = j.get()](const QString &s) { p->passo(s); };
        c.aoCompletar = [p = j.get()] { p->completar(); };
    }
    return j;
}

void log(TMDCore &md, const QString &texto)
{
    MDLogs(md).GravarLogPDVTXT(QStringLiteral("SINCRONISMO"), texto);
}

// The store's head-office codes as stored, for the receipt's name and positions.
bool codigosLoja(TMDCore &md, int loja, QString &franquia, QString &codLoja)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT LOJ_CODFRSITE, LOJ_CODLJSITE FROM CADLOJA WHERE LOJ_CODIGO = :LOJ"), ds,
                                 TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    franquia = ds->FieldByName(QStringLiteral("LOJ_CODFRSITE")).asString().trimmed();
    codLoja = ds->FieldByName(QStringLiteral("LOJ_CODLJSITE")).asString().trimmed();
    return true;
}

QString caminhoRecibo(TMDCore &md, const QString &franquia, const QString &codLoja)
{
    return QDir(MDIdentity(md).sCFG_PATHSINC).filePath(Movimento::NomeArqRecibo(franquia, codLoja));
}

QString primeiraLinha(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray l = f.readLine(1 << 20);
    while (l.endsWith('\n') || l.endsWith('\r'))
        l.chop(1);
    return QString::fromLatin1(l);
}

// A receipt in the movement folder: its days are marked and the file goes. False when the
// marking failed (the receipt stays for the next run).
bool aplicarRecibo(TMDCore &md, int loja, Envio *envio)
{
    QString franquia, codLoja;
    if (!codigosLoja(md, loja, franquia, codLoja))
        return false;
    const QString recibo = caminhoRecibo(md, franquia, codLoja);
    if (!QFile::exists(recibo))
        return true;
    const QString linha = primeiraLinha(recibo);
    PontoQueda::Marcar("sincronismo-recibo");
    if (!MarcarMovimentoComoExportado(md, loja, linha))
        return false;
    if (envio) {
        const Recibo r = LerLinhaRecibo(linha, qMax<int>(3, int(franquia.size())), qMax<int>(3, int(codLoja.size())));
        for (const QDate &d : r.dias)
            if (envio->dias.contains(d))
                envio->marcados << d;
    }
    QFile::remove(recibo);
    log(md, QStringLiteral("Recibo da matriz aplicado: ") + QFileInfo(recibo).fileName());
    return true;
}

// What the dialogue has for the operator: the head office's messages, or why no connection was made.
void mostrarMensagens(const Matriz::Conexao &c, const Matriz::Resultado &r)
{
    if (!r.erroConexao.isEmpty())
        TratarMensagemErroSocket(c.porta, r.erroConexao);
    for (const Matriz::MensagemServidor &m : r.mensagens)
        Dialogo(m.tipo, m.titulo, m.texto, r.alternativo);
}

// The run's outcome of the movement file: written (the send is still to come), or told why not.
bool arquivoGerado(const Movimento::Geracao &g, Envio &envio)
{
    envio.dias = g.dias;
    if (g.situacao == Movimento::Geracao::SemMovimento) {
        envio.situacao = Envio::SemMovimento;
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há movimentação para ser exportada."));
        return false;
    }
    if (g.situacao == Movimento::Geracao::Erro) {
        envio.situacao = Envio::FalhaGeracao;
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro na geração do arquivo de movimento: ") + g.erro);
        return false;
    }
    envio.arquivo = g.arquivo;
    envio.situacao = Envio::FalhaEnvio;
    return true;
}

// Up to three tries of a dialogue under the exchange window, one after the other: another only
// while the head office asks for it. What each try has for the operator is shown as it ends; the
// window goes with the last. Answers the number of tries made; `dialogo` is the last.
int tentar(TMDCore &md, Matriz::Conexao &c, const QString &oQue, Matriz::Resultado &dialogo,
           const std::function<Matriz::Resultado()> &dialogar)
{
    std::unique_ptr<JanelaTroca> janela = abrirJanela(c);
    int tentativa = 1;
    for (;; ++tentativa) {
        if (janela)
            janela->tentativa(tentativa, 3);
        log(md, QStringLiteral("Tentativa %1/3 de ").arg(tentativa) + oQue);
        dialogo = dialogar();
        mostrarMensagens(c, dialogo);
        if (dialogo.ok || !dialogo.repetir || tentativa == 3)
            break;
    }
    return tentativa;
}

// A send that did not happen gives the promotions stamped with the due days their mark back
// (the next cash opening stamps them again), so their coupons go with a day that is sent. Days a
// receipt already marked keep theirs. A refusal of the database is logged: the send itself has
// already been told to the operator.
void limparMarcasPromocao(TMDCore &md, int loja)
{
    TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADPROMOCAO SET PRM_DTULTIMPORTACAO = NULL WHERE LOJ_CODIGO = :LOJ "
                                                  "AND PRM_DTULTIMPORTACAO IN (SELECT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ "
                                                  "AND CAI_ABERTO = 'N' AND CAI_EXPORTADO = 'N')"),
                                   0, tr.componente(), {{"LOJ", loja}})
        != TMDDatabase::rsOk) {
        log(md, QStringLiteral("Marcas das promoções dos dias não enviados não puderam ser desfeitas."));
        return;
    }
    tr.confirmar();
}

} // namespace

void InstalarJanelaTroca(std::function<std::unique_ptr<JanelaTroca>()> fabrica)
{
    fabricaJanela() = std::move(fabrica);
}

std::optional<Matriz::MensagemServidor> MensagemFTP(const QString &texto)
{
    QString resto = texto;
    resto.replace(QStringLiteral("<br>"), QStringLiteral("\r"));
    if (resto.isEmpty())
        return std::nullopt;
    // The field up to the next "|", which goes with it; none without a "|".
    auto campo = [&resto] {
        const qsizetype barra = resto.indexOf(QLatin1Char('|'));
        if (barra < 0)
            return QString();
        const QString c = resto.left(barra);
        resto.remove(0, barra + 1);
        return c;
    };
    Matriz::MensagemServidor m;
    bool numero = false;
    m.tipo = campo().trimmed().toInt(&numero);
    if (!numero)
        m.tipo = 0;
    m.titulo = campo();
    m.texto = resto;
    return m;
}

bool ExisteMovimentoParaExportar(TMDCore &md, int loja)
{
    DataSetPtr ds;
    return MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ "
                                                   "AND CAI_ABERTO = 'N' AND CAI_EXPORTADO = 'N'"),
                                    ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
               == TMDDatabase::rsOk
        && !ds->IsEmpty();
}

Recibo LerLinhaRecibo(const QString &linha, int F, int S)
{
    Recibo r;
    if (linha.isEmpty())
        return r;
    bool ok = false;
    int L = linha.mid(F + S + 11, 3).toInt(&ok);
    if (!ok || L < 0)
        L = 0;
    QString resto = linha.mid(F + S + 14 + L);
    QString fiscais;
    const qsizetype si = resto.indexOf(QStringLiteral("<SI>"));
    if (si >= 0) {
        fiscais = resto.mid(si + 4);
        resto = resto.left(si);
    }
    for (qsizetype i = 0; i + 8 <= resto.size(); i += 8) {
        const QDate d = QDate::fromString(resto.mid(i, 8), QStringLiteral("yyyyMMdd"));
        if (d.isValid())
            r.dias << d;
    }
    while (!fiscais.trimmed().isEmpty()) {
        const qsizetype virgula = fiscais.indexOf(QLatin1Char(','));
        if (virgula < 0)
            break;
        const QString entrada = fiscais.left(virgula);
        fiscais = fiscais.mid(virgula + 1);
        if (entrada.size() < 10)
            continue;
        const QDate d = QDate::fromString(entrada.left(8), QStringLiteral("yyyyMMdd"));
        if (d.isValid())
            r.diasFiscais << DiaFiscal{d, entrada.mid(8, entrada.size() - 9), entrada.right(1)};
    }
    return r;
}

bool MarcarMovimentoComoExportado(TMDCore &md, int loja, const QString &linha)
{
    if (linha.isEmpty())
        return true;
    QString franquia, codLoja;
    if (!codigosLoja(md, loja, franquia, codLoja))
        return false;
    const Recibo r = LerLinhaRecibo(linha, qMax<int>(3, int(franquia.size())), qMax<int>(3, int(codLoja.size())));
    TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar);
    for (const QDate &d : r.dias)
        if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'S' WHERE LOJ_CODIGO = :LOJ "
                                                      "AND CAI_ABERTO = 'N' AND CAI_DATA = :D"),
                                       0, tr.componente(), {{"LOJ", loja}, {"D", d}})
            != TMDDatabase::rsOk)
            return false;
    // A reduction without its manual flag goes in the file as "N" and comes back so.
    for (const DiaFiscal &f : r.diasFiscais)
        if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE ARQMAGM SET ARM_EXPORTADO = 'S' WHERE LOJ_CODIGO = :LOJ AND ARM_DATA = :D "
                                                      "AND ARM_NUMSERIE = :S AND COALESCE(ARM_MANUAL, 'N') = :M"),
                                       0, tr.componente(), {{"LOJ", loja}, {"D", f.data}, {"S", f.serie}, {"M", f.manual}})
            != TMDDatabase::rsOk)
            return false;
    tr.confirmar();
    return true;
}

Matriz::Conexao ConexaoDaLoja(TMDCore &md)
{
    // A failed refresh keeps what the module read at start; the connection then fails visibly.
    if (!MDLojas(md).ConsCodiServInfoSite())
        log(md, QStringLiteral("Dados do servidor do comunicador não puderam ser relidos."));
    const TMDIdentity &id = MDIdentity(md);
    Matriz::Conexao c;
    c.host = id.sSockets_IP;
    c.hostAlternativo = id.sSockets_IPAlternativo;
    c.porta = quint16(id.iSockets_Porta);
    c.franquia = id.sLOJ_CODFRSITEPOS;
    c.loja = id.sLOJ_CODLJSITEPOS;
    c.franquia3 = id.sLOJ_CODFRSITE;
    c.loja3 = id.sLOJ_CODLJSITE;
    c.usuario = id.gs_UsuaComu;
    // The password is kept in the store's row under the secrets' key (a row saved before that
    // still holds the old text cipher's form); the head office's login takes it in clear, under
    // the exchange's own cipher.
    const std::optional<QString> senha = Segredo::decifrarTextoAntigo(id.gs_SenhComu, U_cipher::chaveBasica());
    if (!senha)
        log(md, QStringLiteral("Senha do comunicador (LOJ_COM_SENHA) não pôde ser decifrada com a chave atual."));
    c.senha = senha.value_or(QString());
    c.chave = U_cipher::cipherKey(U_cipher::CipherKey::StrSnh);
    c.pastaMovimento = id.sCFG_PATHSINC;
    c.pastaAuditoria = id.sPathAuditoria;
    c.pastaDados = id.sPathDados;
    return c;
}

int ServidorArquivoComunicador(TMDCore &md)
{
    const TMDIdentity &id = MDIdentity(md);
    const QString pasta = id.sPathINI.isEmpty() ? id.sPathExecApli : id.sPathINI;
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("ComunicadorMendro.INI"));
    if (pasta.isEmpty() || !QFile::exists(arquivo))
        return 0;
    const QString cifrado = IniFile(arquivo).readString(QStringLiteral("Comunicador"), QStringLiteral("Servidor")).trimmed();
    if (cifrado.isEmpty())
        return 0;
    bool ok = false;
    const int servidor = Untfuncoes::Descriptografar(cifrado, U_cipher::chaveBasica()).trimmed().toInt(&ok);
    return ok && servidor > 0 ? servidor : 0;
}

bool Executar(TMDCore &md, const QString &arquivoMovimento, Envio &envio)
{
    Matriz::Conexao c = ConexaoDaLoja(md);
    const QString nome = QFileInfo(arquivoMovimento).fileName();
    if (nome.isEmpty() || !QFile::exists(QDir(c.pastaMovimento).filePath(nome))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há arquivo para ser enviado."));
        return false;
    }
    envio.tentativas = tentar(md, c, QStringLiteral("envio de ") + nome, envio.dialogo,
                              [&] { return Matriz::DialogoMovimentoArquivos(c, {nome}, true, true); });
    if (!envio.dialogo.ok) {
        log(md, QStringLiteral("Envio de %1 não concluído: %2").arg(nome, envio.dialogo.erro));
        return false;
    }
    // The receipt names the days the head office took in; the others stay due.
    if (!aplicarRecibo(md, MDIdentity(md).iLOJ_CODIGO, &envio))
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O recibo da matriz não pôde ser registrado; o movimento será reenviado."));
    return true;
}

bool ConfirmarEnviarArquivo()
{
    // The head office needs every closed day: the movement is sent without asking the operator.
    return true;
}

Envio GerarArqMovDataNaoExportada(TMDCore &md, int loja, bool perguntar)
{
    Envio envio;
    const QString pasta = MDIdentity(md).sCFG_PATHSINC;
    // A run that died after the head office's receipt arrived left it here: its days go first.
    if (!aplicarRecibo(md, loja, nullptr))
        log(md, QStringLiteral("Recibo pendente da matriz não pôde ser aplicado."));
    const QString intencao = QDir(pasta).filePath(kIntencao);
    if (QFile::exists(intencao)) {
        log(md, QStringLiteral("Envio anterior interrompido (") + primeiraLinha(intencao) + QStringLiteral("); os dias pendentes vão de novo."));
        QFile::remove(intencao);
    }

    DataSetPtr faixa;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT MIN(CAI_DATA) AS INICIAL, MAX(CAI_DATA) AS FINAL FROM CAIXASITUACAO "
                                                "WHERE LOJ_CODIGO = :LOJ AND CAI_ABERTO = 'N' AND CAI_EXPORTADO = 'N'"),
                                 faixa, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk) {
        // The database layer has already shown the error's own text in its box (and logged it with
        // the statement), and it keeps no copy of it for us: the question names in the operator's
        // words what failed instead of repeating a text just read.
        if (!Untfuncoes::Confirmar(QStringLiteral("Falha na leitura dos dias a enviar.\rDeseja Prosseguir com o envio do movimento?")))
            return envio;
    } else if (!corrigirReducaoZ(md, faixa->FieldByName(QStringLiteral("INICIAL")).asDate(), faixa->FieldByName(QStringLiteral("FINAL")).asDate())) {
        return envio;
    }
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, loja, Movimento::DiasPendentes(loja));
    if (!arquivoGerado(g, envio))
        return envio;
    // Asked first when the caller wants it; the confirmation always agrees, so every file built
    // goes to the head office.
    if (perguntar && !ConfirmarEnviarArquivo()) {
        limparMarcasPromocao(md, loja);
        envio.situacao = Envio::FalhaEnvio;
        return envio;
    }

    QStringList dias;
    for (const QDate &d : g.dias)
        dias << d.toString(Qt::ISODate);
    QString erro;
    if (!gravarArquivoAtomico(intencao, (QFileInfo(g.arquivo).fileName() + QLatin1Char(' ') + dias.join(QLatin1Char(','))).toLatin1() + "\n",
                              erro)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível registrar o envio do movimento: ") + erro);
        limparMarcasPromocao(md, loja);
        return envio;
    }
    if (Executar(md, g.arquivo, envio))
        envio.situacao = Envio::Enviado;
    else
        limparMarcasPromocao(md, loja);
    QFile::remove(intencao);
    return envio;
}

QString ResumoEnvio(const Envio &e)
{
    if (e.arquivo.isEmpty() || (e.situacao != Envio::Enviado && e.situacao != Envio::FalhaEnvio))
        return {};
    const auto datas = [](const QList<QDate> &l) {
        QStringList t;
        for (const QDate &d : l)
            t << d.toString(QStringLiteral("dd/MM/yyyy"));
        return t.isEmpty() ? QStringLiteral("nenhum") : t.join(QStringLiteral(", "));
    };
    const QString nome = QFileInfo(e.arquivo).fileName();
    if (e.situacao == Envio::FalhaEnvio)
        return QStringLiteral("O arquivo de movimento %1 (dias %2) não foi enviado à retaguarda; os dias seguem pendentes e vão "
                              "no próximo envio.")
            .arg(nome, datas(e.dias));
    QString t = QStringLiteral("Arquivo de movimento enviado à retaguarda: %1\rDias do arquivo: %2").arg(nome, datas(e.dias));
    if (e.marcados.isEmpty())
        t += QStringLiteral("\rA retaguarda não confirmou o recebimento: os dias seguem pendentes.");
    else
        t += QStringLiteral("\rDias confirmados pela retaguarda: ") + datas(e.marcados);
    return t;
}

Envio GerarArqMovDataExportada(TMDCore &md, int loja, const QList<QDate> &dias)
{
    Envio envio;
    if (dias.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Lista de data vazia."));
        return envio;
    }
    if (!corrigirReducaoZ(md, *std::min_element(dias.begin(), dias.end()), *std::max_element(dias.begin(), dias.end())))
        return envio;
    const Movimento::Selecao sel = Movimento::DiasEscolhidos(dias);

    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, loja, sel);
    if (!arquivoGerado(g, envio))
        return envio;
    log(md, QStringLiteral("Reenvio de datas escolhidas: ") + QFileInfo(g.arquivo).fileName());
    if (!ConfirmarEnviarArquivo()) {
        envio.situacao = Envio::FalhaEnvio;
        return envio;
    }
    if (Executar(md, g.arquivo, envio))
        envio.situacao = Envio::Enviado;
    return envio;
}

bool ListarDiasFechados(TMDCore &md, int loja, const QDate &de, const QDate &ate, QList<DiaCaixa> &dias)
{
    dias.clear();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT CAI_DATA, CAI_EXPORTADO FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ "
                                                "AND CAI_ABERTO = 'N' AND CAI_DATA BETWEEN :DE AND :ATE ORDER BY CAI_DATA"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DE", de}, {"ATE", ate}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        dias << DiaCaixa{ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                         ds->FieldByName(QStringLiteral("CAI_EXPORTADO")).asString().trimmed().toUpper() == QLatin1String("S")};
    return true;
}

QString TextoDiaCaixa(const DiaCaixa &dia)
{
    return (dia.data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   ")
            + (dia.exportado ? QStringLiteral("    SIM") : QStringLiteral("    NÃO")))
        .left(20);
}

bool ExecutarTabelas(TMDCore &md, int tabela, bool fidelidade, Matriz::Resultado &dialogo)
{
    Matriz::Conexao c = ConexaoDaLoja(md);
    if (!QDir().mkpath(c.pastaMovimento)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A pasta de troca com a matriz não pôde ser criada: ") + c.pastaMovimento);
        return false;
    }
    (void)tentar(md, c, QStringLiteral("atualização de tabelas (%1)").arg(tabela), dialogo,
                 [&] { return Matriz::DialogoTabelas(c, tabela, fidelidade); });
    if (!dialogo.ok) {
        log(md, QStringLiteral("Atualização de tabelas não recebida: ") + dialogo.erro);
        // The operator has had the head office's message and the connection notice; a bad reply,
        // a refused login or no promotions to send say nothing more (the reason is in the log).
        if (dialogo.erroAoOperador)
            Untfuncoes::Mensagem(kAtencao, dialogo.erro);
        return false;
    }
    log(md, QStringLiteral("Arquivos de atualização recebidos: ") + dialogo.recebidos.join(QStringLiteral(", ")));
    return true;
}

bool ReceberPromocoes(TMDCore &md, Matriz::Resultado &dialogo)
{
    const QDir pasta(ConexaoDaLoja(md).pastaMovimento);
    const QStringList antes = pasta.entryList({QStringLiteral("prm*")}, QDir::Files, QDir::Name);
    if (!ExecutarTabelas(md, 2, true, dialogo))
        return false;
    // The files that were here before the download go, the last listed first, so the promotion
    // update applies only what came; a file the download brought again under the same name is
    // the new one and stays.
    for (qsizetype i = antes.size() - 1; i >= 0; --i)
        if (!dialogo.recebidos.contains(antes.at(i)) && pasta.exists(antes.at(i)) && !QFile::remove(pasta.filePath(antes.at(i))))
            log(md, QStringLiteral("Arquivo de promoção anterior não pôde ser apagado: ") + antes.at(i));
    return true;
}

} // namespace Sincronismo
