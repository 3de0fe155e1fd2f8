#include "loyalty/Untdotz.h"
#include "loyalty/Untdotz_detalhe.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_validation.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/net/TransferenciaFTP.h"
#include "core/security/Segredo.h"
#include "core/settings/TMDSettings.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace Untdotz {

namespace {

const QString kAtualizar = QStringLiteral("UPDATE CAIXASITUACAO SET CAI_DOTZEXPORTADO = 'S' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA");

QString dinheiro(Currency v) { return v.format(QStringLiteral("########0.00"), QLatin1Char('.'), QChar()); }

// The file's bytes: each line in the file's encoding ended by CR LF.
QByteArray conteudo(const QStringList &linhas, bool utf8)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += (utf8 ? l.toUtf8() : l.toLatin1()) + "\r\n";
    return b;
}

// The plain file in the waiting folder and its archive copy (each line enciphered, then the MD5 of
// the enciphered lines), both through the atomic writer: the archive first, so that a file waiting
// to be sent always has its copy.
bool salvarArquivos(TMDCore &m, const QString &Nome, const QStringList &Linhas, bool utf8)
{
    const TMDIdentity &id = MDIdentity(m);
    if (!QDir().mkpath(id.sPathFidelidade) || !QDir().mkpath(id.sPathFidelidadeTemp)) {
        Avisos::aviso(QStringLiteral("Não foi possível criar a pasta ") + id.sPathFidelidadeTemp + QStringLiteral("."));
        return false;
    }
    QStringList cifradas;
    for (const QString &l : Linhas)
        cifradas << Untfuncoes::Criptografar(l, U_cipher::chaveBasica());
    QStringList arquivo = cifradas;
    arquivo << U_cipher::MD5Hash(cifradas.join(QStringLiteral("\r\n")).trimmed());
    QString erro;
    if (!gravarArquivoAtomico(id.sPathFidelidade + Nome, conteudo(arquivo, utf8), erro)
        || !gravarArquivoAtomico(id.sPathFidelidadeTemp + Nome, conteudo(Linhas, utf8), erro)) {
        MDLogs(m).GravarLogTXT(QStringLiteral("Arquivo de fidelidade ") + Nome + QStringLiteral(": ") + erro);
        Avisos::aviso(QStringLiteral("Não foi possível gravar o arquivo ") + Nome + QStringLiteral("."));
        return false;
    }
    return true;
}

struct ParametrosDotz
{
    int parceiro = 0;
    int loja = 0;
};

} // namespace

namespace detalhe {

bool lerLojaVantagens(TMDCore &m, int Loja, LojaVantagens &l)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT LOJ_CODFRSITE, LOJ_CODLJSITE, LOJ_CNPJ FROM CADLOJA WHERE LOJ_CODIGO = :LOJ"), ds,
                                TMDDatabase::ibtAuxiliar, {{"LOJ", Loja}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        Avisos::aviso(QStringLiteral("Loja %1 não cadastrada.").arg(Loja));
        return false;
    }
    l.franquia = ds->Field(0).asString().trimmed();
    l.loja = ds->Field(1).asString().trimmed();
    l.cnpj = Untfuncoes::DocumentoArquivo(ds->Field(2).asString()); // an alphanumeric CNPJ keeps its letters
    return true;
}

QString digitos(const QString &t)
{
    QString d;
    for (const QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

} // namespace detalhe

using detalhe::digitos;
using detalhe::lerLojaVantagens;
using detalhe::LojaVantagens;

namespace {

} // namespace

PontosDotz CalcularDotz(Currency Valor, const QDate &Data)
{
    const bool novaRegra = Data >= QDate(2015, 10, 1);
    const Currency limite = novaRegra ? Currency(25) : Currency(20);
    PontosDotz p;
    if (Valor >= limite) {
        p.regra = novaRegra ? QStringLiteral("26") : QStringLiteral("4");
        p.pontos = (Valor * 2).truncated();
    } else {
        p.regra = novaRegra ? QStringLiteral("25") : QStringLiteral("2");
        p.pontos = Valor.truncated();
    }
    return p;
}

QString NomeProgramaFidelidade(TMDCore &m)
{
    switch (MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"))) {
    case 1: return QStringLiteral("DOTZ");
    case 2: return QStringLiteral("VANTAGENS");
    default: return {};
    }
}

QString MensagemDotzCupomFiscal(TMDCore &m, Currency Valor, const QDate &Data)
{
    return QStringLiteral("Você ganhou ") + QString::number(CalcularDotz(Valor, Data).pontos) + QStringLiteral(" dotz - ")
           + MDSettings(m).LerConfiguracao(QStringLiteral("CFG_DOTZNOMEPARCEIRO")).trimmed() + QStringLiteral("!");
}

QString GerarNomeArquivoDotz(const QDate &Data, int Parceiro, int LojaDotz, const QString &Registro)
{
    return Data.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + QStringLiteral("%1").arg(Parceiro, 9, 10, QLatin1Char('0'))
           + QLatin1Char('_') + QStringLiteral("%1").arg(LojaDotz, 9, 10, QLatin1Char('0')) + QLatin1Char('_') + Registro
           + QStringLiteral("_1.TXT");
}

QString FormatarCartao(const QString &Cartao)
{
    if (Cartao.size() != 16)
        return Cartao;
    return Cartao.mid(0, 4) + QLatin1Char('-') + Cartao.mid(4, 4) + QLatin1Char('-') + Cartao.mid(8, 4) + QLatin1Char('-')
           + Cartao.mid(12, 4);
}

bool SalvarArquivosDotz(TMDCore &m, const QString &Nome, const QStringList &Linhas)
{
    return salvarArquivos(m, Nome, Linhas, false);
}

bool SalvarArquivosVantagens(TMDCore &m, const QString &Nome, const QStringList &Linhas)
{
    return salvarArquivos(m, Nome, Linhas, true);
}

QString GerarNomeArquivoVantagens(const QDate &Data, int Parceiro, const QString &Franquia, const QString &LojaSite,
                                  const QString &Cnpj)
{
    return QStringLiteral("Bonificacao_") + QString::number(Parceiro) + QLatin1Char('_') + Data.toString(QStringLiteral("yyyyMMdd"))
           + QLatin1Char('_') + Franquia.trimmed().rightJustified(4, QLatin1Char('0')) + QLatin1Char('_')
           + LojaSite.trimmed().rightJustified(4, QLatin1Char('0')) + QLatin1Char('_') + Untfuncoes::DocumentoArquivo(Cnpj, 14)
           + QStringLiteral(".XML");
}

bool GerarNomeArquivoFidelidade(TMDCore &m, int Loja, const QDate &Data, QStringList &Nomes)
{
    Nomes.clear();
    const int parceiro = int(MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_DOTZPARCEIRO")));
    switch (MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"))) {
    case 1: {
        const int loja = int(MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_DOTZLOJA")));
        Nomes << GerarNomeArquivoDotz(Data, parceiro, loja, QStringLiteral("500"))
              << GerarNomeArquivoDotz(Data, parceiro, loja, QStringLiteral("510"));
        return true;
    }
    case 2: {
        LojaVantagens l;
        if (!lerLojaVantagens(m, Loja, l))
            return false;
        Nomes << GerarNomeArquivoVantagens(Data, parceiro, l.franquia, l.loja, l.cnpj);
        return true;
    }
    default:
        return false;
    }
}

Geracao GerarArquivoDotz(TMDCore &m, int Loja, const QList<QDate> &Datas, bool ExibirMensagens)
{
    ParametrosDotz p;
    p.parceiro = int(MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_DOTZPARCEIRO")));
    p.loja = int(MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_DOTZLOJA")));
    if (p.parceiro <= 0) {
        Avisos::aviso(QStringLiteral("Código do parceiro Dotz não definido. A geração de arquivo não será realizada."));
        return Geracao::Erro;
    }
    if (p.loja <= 0) {
        Avisos::aviso(QStringLiteral("Código da loja Dotz não definido. A geração de arquivo não será realizada."));
        return Geracao::Erro;
    }
    TMDDatabase &db = MDDatabase(m);
    bool algumaVenda = false;
    bool gravou = false;
    QStringList datasTexto;
    for (const QDate &data : Datas) {
        datasTexto << data.toString(QStringLiteral("yyyy/MM/dd"));
        const SqlParams chave{{"LOJ", Loja}, {"DATA", data}};
        DataSetPtr vendas;
        if (db.Consultar(
                QStringLiteral(
                    "SELECT V.VEN_CONTROLE, V.VEN_COO, V.VEN_DOTZID, V.VEN_VLRTOTAL, V.PDV_CODIGO, F.FUN_CPF, C.CAI_OPERADOR, "
                    "(SELECT FIRST 1 I.VIT_HORA FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                    "AND I.VEN_CONTROLE = V.VEN_CONTROLE ORDER BY I.VIT_NUMLANCTO) AS HORA "
                    "FROM VENDA V "
                    "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA AND S.CAI_ABERTO = 'N' "
                    "JOIN CAIXA C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.PDV_CODIGO = V.PDV_CODIGO "
                    "AND C.CAI_ABERTURA = V.CAI_ABERTURA "
                    "LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = C.LOJ_CODIGO AND F.FUN_CODIGO = C.CAI_OPERADOR "
                    "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.VEN_SITUACAO = 'F' AND V.VEN_DOTZID IS NOT NULL "
                    "ORDER BY V.VEN_CONTROLE"),
                vendas, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk)
            return Geracao::Erro;
        DataSetPtr itens;
        if (db.Consultar(
                QStringLiteral(
                    "SELECT I.VEN_CONTROLE, I.PRO_CODIGO, R.PRO_CODBARRA, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_VLRDESCTO, "
                    "I.VIT_VLRDESCTOAUTO, V.VEN_COO, V.VEN_DOTZID "
                    "FROM VENDAITEM I "
                    "JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA AND V.VEN_CONTROLE = I.VEN_CONTROLE "
                    "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA AND S.CAI_ABERTO = 'N' "
                    "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                    "WHERE I.LOJ_CODIGO = :LOJ AND I.CAI_DATA = :DATA AND V.VEN_SITUACAO = 'F' AND V.VEN_DOTZID IS NOT NULL "
                    "AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' ORDER BY I.VEN_CONTROLE, I.VIT_NUMLANCTO"),
                itens, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk)
            return Geracao::Erro;
        const auto cartao = [](const SqlValue &v) {
            return Untfuncoes::Descriptografar(v.asString(), U_cipher::chaveBasica()).trimmed();
        };
        const QString parceiro = QString::number(p.parceiro);
        const QString lojaDotz = QString::number(p.loja);
        QStringList linhas500;
        for (vendas->First(); !vendas->Eof(); vendas->Next()) {
            algumaVenda = true;
            const QString numero = cartao(vendas->FieldByName(QStringLiteral("VEN_DOTZID")));
            if (numero.isEmpty())
                continue;
            const Currency valor = vendas->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
            const PontosDotz pontos = CalcularDotz(valor, data);
            QString operador = digitos(vendas->FieldByName(QStringLiteral("FUN_CPF")).asString());
            if (operador.isEmpty())
                operador = QString::number(vendas->FieldByName(QStringLiteral("CAI_OPERADOR")).asInteger());
            linhas500 << QStringList{
                QStringLiteral("500"), parceiro, lojaDotz, pontos.regra,
                QStringLiteral("COO:") + vendas->FieldByName(QStringLiteral("VEN_COO")).asString().trimmed() + QStringLiteral("CI:")
                    + QString::number(vendas->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                FormatarCartao(numero), QString(), dinheiro(valor), data.toString(QStringLiteral("yyyy-MM-dd")),
                vendas->FieldByName(QStringLiteral("HORA")).asTime().toString(QStringLiteral("HH:mm:ss")),
                QString::number(vendas->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger()), operador,
                QString::number(pontos.pontos)}.join(QLatin1Char('|'));
        }
        QStringList linhas510;
        for (itens->First(); !itens->Eof(); itens->Next()) {
            algumaVenda = true;
            if (cartao(itens->FieldByName(QStringLiteral("VEN_DOTZID"))).isEmpty())
                continue;
            const Currency qtde = itens->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
            const Currency unit = itens->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
            const qint64 inteira = qtde.truncated();
            const Currency subtotal = qtde * unit - itens->FieldByName(QStringLiteral("VIT_VLRDESCTOAUTO")).asCurrency()
                                      - itens->FieldByName(QStringLiteral("VIT_VLRDESCTO")).asCurrency();
            linhas510 << QStringList{
                QStringLiteral("510"), parceiro, lojaDotz,
                QStringLiteral("COO:") + itens->FieldByName(QStringLiteral("VEN_COO")).asString().trimmed().left(6) + QStringLiteral("CI:")
                    + QString::number(itens->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                QString::number(itens->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                itens->FieldByName(QStringLiteral("PRO_CODBARRA")).asString().trimmed(), QString::number(inteira == 0 ? 1 : inteira),
                dinheiro(unit), dinheiro(subtotal), QStringLiteral("0"), QStringLiteral("0")}.join(QLatin1Char('|'));
        }
        if (!linhas500.isEmpty()) {
            if (!SalvarArquivosDotz(m, GerarNomeArquivoDotz(data, p.parceiro, p.loja, QStringLiteral("500")), linhas500))
                return Geracao::Erro;
            gravou = true;
        }
        if (!linhas510.isEmpty()) {
            if (!SalvarArquivosDotz(m, GerarNomeArquivoDotz(data, p.parceiro, p.loja, QStringLiteral("510")), linhas510))
                return Geracao::Erro;
            gravou = true;
        }
    }
    if (ExibirMensagens)
        Avisos::aviso(algumaVenda ? QStringLiteral("Arquivo gerado com sucesso.") : QStringLiteral("Período sem participação na promoção Dotz."));
    MDLogs(m).GravarLogBD(Loja, 145, 4, QStringLiteral("CAI_DATA IN (") + datasTexto.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return gravou ? Geracao::Gravado : Geracao::SemParticipacao;
}

bool EnviarArquivo(TMDCore &m, int Loja, const QList<QDate> &Datas)
{
    const QString nome = NomeProgramaFidelidade(m);
    TMDDatabase &db = MDDatabase(m);
    DataSetPtr cfg;
    if (db.Consultar(QStringLiteral("SELECT FIRST 1 DTZ_FTPENDERECO, DTZ_FTPPORTA, DTZ_FTPUSUARIO, DTZ_FTPSENHA, DTZ_FTPPASSIVO, "
                                    "DTZ_FTPPROXY, DTZ_FTPPROXYENDERECO, DTZ_FTPPROXYPORTA, DTZ_FTPPROXYUSUARIO, DTZ_FTPPROXYSENHA FROM CONFIGDOTZ"),
                     cfg, TMDDatabase::ibtAuxiliar)
        != TMDDatabase::rsOk)
        return false;
    if (cfg->IsEmpty()) {
        Avisos::aviso(QStringLiteral("Configurações FTP do programa de fidelidade ") + nome + QStringLiteral(" não cadastrada."));
        return false;
    }
    // The settings dialog keeps these columns under the secrets' key; a row saved before that is
    // still in the program's text cipher. Both read here, as the dialog reads them; a value the
    // key does not open reads as empty, and is logged.
    const auto decifrar = [&](const char *campo) {
        const QString guardado = cfg->FieldByName(QString::fromLatin1(campo)).asString().trimmed();
        if (const auto claro = Segredo::decifrarTextoAntigo(guardado, U_cipher::chaveBasica()))
            return *claro;
        MDLogs(m).GravarLogTXT(QStringLiteral("Configurações FTP do programa de fidelidade: %1 não pôde ser decifrado.")
                                   .arg(QString::fromLatin1(campo)));
        return QString();
    };
    // Dotz takes its files in "Entrada/" of the host; the Vantagens address may carry the folder.
    const bool dotz = MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) == 1;
    TransferenciaFTP::Servidor s;
    if (dotz) {
        s.host = decifrar("DTZ_FTPENDERECO").trimmed();
        s.pasta = QStringLiteral("Entrada/");
    } else {
        s = TransferenciaFTP::servidorDoEndereco(decifrar("DTZ_FTPENDERECO").trimmed());
    }
    s.usuario = decifrar("DTZ_FTPUSUARIO");
    s.senha = decifrar("DTZ_FTPSENHA");
    s.porta = int(cfg->FieldByName(QStringLiteral("DTZ_FTPPORTA")).asInteger());
    if (s.porta < 1)
        s.porta = 21;
    s.passivo = decifrar("DTZ_FTPPASSIVO") == QLatin1String("S");
    if (decifrar("DTZ_FTPPROXY") == QLatin1String("S")) {
        s.proxy.host = decifrar("DTZ_FTPPROXYENDERECO").trimmed();
        s.proxy.porta = int(cfg->FieldByName(QStringLiteral("DTZ_FTPPROXYPORTA")).asInteger());
        s.proxy.usuario = decifrar("DTZ_FTPPROXYUSUARIO");
        s.proxy.senha = decifrar("DTZ_FTPPROXYSENHA");
    }
    // The sending's window: its status lines, then "Desconectando..." as it closes, whatever the end.
    const QString titulo = nome + QStringLiteral(" - Envio de Dados");
    const auto status = [&titulo](const QString &texto) { Untfuncoes::Mensagem(titulo, texto, false, false); };
    struct Janela
    {
        std::function<void(const QString &)> status;
        QString titulo;
        ~Janela()
        {
            status(QStringLiteral("Desconectando..."));
            Untfuncoes::Mensagem(titulo, QString(), false, false, false);
        }
    } janela{status, titulo};
    status(QStringLiteral("Conectando com o servidor de destino dos dados..."));
    const QString temp = MDIdentity(m).sPathFidelidadeTemp;
    for (const QDate &data : Datas) {
        QStringList nomes;
        if (!GerarNomeArquivoFidelidade(m, Loja, data, nomes))
            return false;
        QString ultimo;
        for (const QString &arquivo : nomes) {
            ultimo = arquivo;
            // Dotz takes its files named "..._500_1.txt" and "..._510_1.txt"; its server may tell
            // the case apart. The file kept here keeps the name it was written under.
            const QString remoto = dotz && arquivo.endsWith(QLatin1String(".TXT")) ? arquivo.chopped(4) + QStringLiteral(".txt") : arquivo;
            status(QStringLiteral("Enviando o arquivo\r") + remoto);
            if (!QFile::exists(temp + arquivo))
                continue;
            const TransferenciaFTP::Resultado r = TransferenciaFTP::enviar(s, temp + arquivo, remoto);
            if (!r.ok) {
                MDLogs(m).GravarLogTXT(QStringLiteral("Envio ") + nome + QStringLiteral(": ") + r.erro);
                return false;
            }
        }
        if (db.ExecutarSQL(kAtualizar, 3, TMDDatabase::ibtAuxiliar2, {{"LOJ", Loja}, {"DATA", data}}) != TMDDatabase::rsOk)
            return false;
        QFile::remove(temp + ultimo);
    }
    status(QStringLiteral("Processo finalizado."));
    return true;
}

namespace {

bool perguntarEnviar(TMDCore &m, int Loja, const QList<QDate> &Datas, bool SemPerguntar)
{
    const QString nome = NomeProgramaFidelidade(m);
    if (!SemPerguntar
        && !Untfuncoes::Confirmar(QStringLiteral("Arquivo de movimento ") + nome + QStringLiteral(" gerado com sucesso.\rDeseja enviá-lo agora?\r")
                                  + QStringLiteral("(É necessário estar conectado à Internet)")))
        return true;
    const bool ok = EnviarArquivo(m, Loja, Datas);
    Avisos::aviso(ok ? QStringLiteral("Arquivo ") + nome + QStringLiteral(" enviado com sucesso.")
                     : QStringLiteral("Erro ao enviar arquivo ") + nome + QStringLiteral("."));
    return ok;
}

// The day files of the programme in use.
Geracao gerar(TMDCore &m, int Loja, const QList<QDate> &Datas, bool ExibirMensagens)
{
    switch (MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"))) {
    case 1: return GerarArquivoDotz(m, Loja, Datas, ExibirMensagens);
    case 2: return GerarArquivoVantagens(m, Loja, Datas, ExibirMensagens);
    default: return Geracao::SemParticipacao;
    }
}

} // namespace

bool VerificarMovimentoFidelidade(TMDCore &m, int Loja, const QDate &Data, bool &Participou)
{
    const bool dotz = MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) == 1;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                               "AND VEN_SITUACAO = 'F' AND ")
                                    + (dotz ? QStringLiteral("COALESCE(VEN_DOTZID, '') <> ''")
                                            : QStringLiteral("VEN_VLRBRUTO > 0 AND COALESCE(TRIM(VEN_CPFCNPJ), '') <> ''")),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", Loja}, {"DATA", Data}})
        != TMDDatabase::rsOk)
        return false;
    Participou = !ds->IsEmpty();
    if (Participou)
        return true;
    return MDDatabase(m).ExecutarSQL(kAtualizar, 3, TMDDatabase::ibtAuxiliar2, {{"LOJ", Loja}, {"DATA", Data}}) == TMDDatabase::rsOk;
}

bool GerarArqFidelidadeDataNaoExportada(TMDCore &m, int Loja, bool SemPerguntar)
{
    const qint64 tipo = MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"));
    if (tipo != 1 && tipo != 2)
        return false;
    DataSetPtr dias;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_ABERTO = 'N' "
                                               "AND COALESCE(NULLIF(CAI_DOTZEXPORTADO, ''), 'S') = 'N' ORDER BY CAI_DATA"),
                                dias, TMDDatabase::ibtAuxiliar, {{"LOJ", Loja}})
        != TMDDatabase::rsOk)
        return false;
    QList<QDate> datas;
    for (dias->First(); !dias->Eof(); dias->Next()) {
        const QDate d = dias->Field(0).asDate();
        bool participou = true;
        if (!VerificarMovimentoFidelidade(m, Loja, d, participou))
            return false;
        if (participou)
            datas << d;
    }
    if (datas.isEmpty())
        return false;
    // The pending days are generated with their messages, also at the day's closing.
    if (gerar(m, Loja, datas, true) != Geracao::Gravado)
        return false;
    return perguntarEnviar(m, Loja, datas, SemPerguntar);
}

bool GerarArqFidelidadeDataExportada(TMDCore &m, int Loja, const QList<QDate> &Datas)
{
    if (Datas.isEmpty()) {
        Avisos::aviso(QStringLiteral("Lista de data vazia."));
        return false;
    }
    if (gerar(m, Loja, Datas, false) != Geracao::Gravado)
        return false;
    (void)perguntarEnviar(m, Loja, Datas, false); // told either way; the files stay for a later sending
    return true;
}

bool DiasFechados(TMDCore &m, int Loja, const QDate &Inicio, const QDate &Fim, QList<DiaDotz> &Dias)
{
    Dias.clear();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_DATA, CAI_DOTZEXPORTADO FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ "
                                               "AND CAI_ABERTO = 'N' AND CAI_DATA BETWEEN :INI AND :FIM ORDER BY CAI_DATA"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", Loja}, {"INI", Inicio}, {"FIM", Fim}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        Dias.append({ds->Field(0).asDate(), ds->Field(1).asString().toUpper() == QLatin1String("S")});
    return true;
}

} // namespace Untdotz
