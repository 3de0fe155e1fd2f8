#include "core/journal/ControleOperacaoTexto.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"

#include <QHash>
#include <QStringList>

using namespace Untmd;

namespace {

using Cabecalho = QString tDadosControleOperacao::*;
using Item = QString tVendaItemControleOperacao::*;

const std::pair<const char *, Cabecalho> CamposCabecalho[] = {
    {"Etapa", &tDadosControleOperacao::Etapa},
    {"VEN_CF", &tDadosControleOperacao::VEN_CF},
    {"LOJ_CODIGO", &tDadosControleOperacao::LOJ_CODIGO},
    {"CAI_DATA", &tDadosControleOperacao::CAI_DATA},
    {"VEN_CONTROLE", &tDadosControleOperacao::VEN_CONTROLE},
    {"VEN_TIPOVENDA", &tDadosControleOperacao::VEN_TIPOVENDA},
    {"CVA_TENTATIVA", &tDadosControleOperacao::CVA_TENTATIVA},
    {"USU_NOMEAut", &tDadosControleOperacao::USU_NOMEAut},
    {"COO", &tDadosControleOperacao::COO},
};

const std::pair<const char *, Item> CamposItem[] = {
    {"VIT_NUMLANCTO", &tVendaItemControleOperacao::VIT_NUMLANCTO},
    {"VIT_NUMLANCTOF", &tVendaItemControleOperacao::VIT_NUMLANCTOF},
    {"VIT_HORA", &tVendaItemControleOperacao::VIT_HORA},
    {"PRO_CODIGO", &tVendaItemControleOperacao::PRO_CODIGO},
    {"PNI_NIVEL", &tVendaItemControleOperacao::PNI_NIVEL},
    {"VIT_VLRUNIT", &tVendaItemControleOperacao::VIT_VLRUNIT},
    {"VIT_VLRPO", &tVendaItemControleOperacao::VIT_VLRPO},
    {"VIT_QTDE", &tVendaItemControleOperacao::VIT_QTDE},
    {"VIT_IMPR", &tVendaItemControleOperacao::VIT_IMPR},
    {"GAR_CODIGO", &tVendaItemControleOperacao::GAR_CODIGO},
    {"VIT_CANCELADO", &tVendaItemControleOperacao::VIT_CANCELADO},
    {"VIT_OBSERVACAO", &tVendaItemControleOperacao::VIT_OBSERVACAO},
    {"DPI_CODIGO", &tVendaItemControleOperacao::DPI_CODIGO},
    {"VIT_COMBINADO", &tVendaItemControleOperacao::VIT_COMBINADO},
    {"VIT_TRP", &tVendaItemControleOperacao::VIT_TRP},
    {"VIT_QTDCOMBINACAO", &tVendaItemControleOperacao::VIT_QTDCOMBINACAO},
    {"VIT_COMPOSTO", &tVendaItemControleOperacao::VIT_COMPOSTO},
    {"VIT_COMPOSTOPRINCIPAL", &tVendaItemControleOperacao::VIT_COMPOSTOPRINCIPAL},
    {"VIT_COMPOSTOTIPO", &tVendaItemControleOperacao::VIT_COMPOSTOTIPO},
    {"COP_CODIGO", &tVendaItemControleOperacao::COP_CODIGO},
    {"TipoVendaSite", &tVendaItemControleOperacao::TipoVendaSite},
    {"iPosicaoCli", &tVendaItemControleOperacao::iPosicaoCli},
    {"VIT_ALIQUOTA", &tVendaItemControleOperacao::VIT_ALIQUOTA},
    {"VIT_CF", &tVendaItemControleOperacao::VIT_CF},
    {"VIT_NUMLANCTOPRINCIPAL", &tVendaItemControleOperacao::VIT_NUMLANCTOPRINCIPAL},
    {"VIT_VOOBRIGATORIA", &tVendaItemControleOperacao::VIT_VOOBRIGATORIA},
    {"ForcarArredondamento", &tVendaItemControleOperacao::ForcarArredondamento},
};

const char *const NomesTransacao[] = {"trCartaoCredito", "trCartaoDebito", "trCartaoVoucher",
                                      "trNone",          "trResgateDotZ",  "trDinheiro"};

using U_cipher::chaveBasica;

// A value stays on its line: backslash, line feed and carriage return are escaped.
QString escapar(const QString &v)
{
    QString r;
    r.reserve(v.size());
    for (const QChar c : v) {
        if (c == QLatin1Char('\\'))
            r += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            r += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            r += QStringLiteral("\\r");
        else
            r += c;
    }
    return r;
}

QString desescapar(const QString &v)
{
    QString r;
    r.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
            const QChar n = v[++i];
            r += n == QLatin1Char('n') ? QChar(u'\n') : n == QLatin1Char('r') ? QChar(u'\r') : n;
        } else {
            r += v[i];
        }
    }
    return r;
}

// The digest covers every character of the body (MD5Hash trims, so the body is closed in brackets).
QString digest(const QString &corpo)
{
    return U_cipher::MD5Hash(QLatin1Char('[') + corpo + QLatin1Char(']'));
}

QString prefixoTef(size_t i)
{
    return QStringLiteral("TEF%1.").arg(i + 1);
}

QString prefixoOperacao()
{
    return QStringLiteral("OP.");
}

bool temItem(const tVendaItemControleOperacao &item)
{
    for (const auto &[nome, campo] : CamposItem)
        if (!(item.*campo).isEmpty())
            return true;
    return false;
}

} // namespace

namespace ControleOperacaoTexto {

QString gerar(const tDadosControleOperacao &dados)
{
    QStringList linhas;
    auto add = [&linhas](const QString &nome, const QString &valor) { linhas << nome + QLatin1Char('=') + escapar(valor); };
    for (const auto &[nome, campo] : CamposCabecalho)
        add(QString::fromLatin1(nome), dados.*campo);
    if (temItem(dados.VendaItem))
        for (const auto &[nome, campo] : CamposItem)
            add(QString::fromLatin1(nome), dados.VendaItem.*campo);
    add(QStringLiteral("TransacoesTef"), QString::number(dados.TransacoesTef.size()));
    for (size_t i = 0; i < dados.TransacoesTef.size(); ++i) {
        const TDados &t = dados.TransacoesTef[i];
        const QString p = prefixoTef(i);
        add(p + QStringLiteral("fNSU"), QString::fromLatin1(t.fNSU));
        add(p + QStringLiteral("fValor"), t.fValor);
        add(p + QStringLiteral("fCOO"), t.fCOO);
        add(p + QStringLiteral("fFIN_CODIGO"), QString::number(t.fFIN_CODIGO));
        add(p + QStringLiteral("fTipoTransacao"), QString::fromLatin1(NomesTransacao[t.fTipoTransacao]));
        add(p + QStringLiteral("ViasTef"), t.ViasTef);
    }
    for (auto it = dados.Operacao.cbegin(); it != dados.Operacao.cend(); ++it)
        add(prefixoOperacao() + it.key(), it.value());
    const QString corpo = linhas.join(QLatin1Char('\n'));
    return Untfuncoes::Criptografar(digest(corpo), chaveBasica()) + QLatin1Char('\n') + corpo + QLatin1Char('\n');
}

bool ler(const QString &texto, tDadosControleOperacao &dados)
{
    const qsizetype quebra = texto.indexOf(QLatin1Char('\n'));
    if (quebra <= 0 || !texto.endsWith(QLatin1Char('\n')))
        return false; // not even a whole journal
    QString corpo = texto.mid(quebra + 1);
    corpo.chop(1);
    if (Untfuncoes::Descriptografar(texto.left(quebra), chaveBasica()) != digest(corpo))
        return false;

    QHash<QString, QString> valores;
    for (const QString &linha : corpo.split(QLatin1Char('\n'))) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0)
            valores.insert(linha.left(igual), desescapar(linha.mid(igual + 1)));
    }
    if (valores.value(QStringLiteral("Etapa")).isEmpty())
        return false;

    tDadosControleOperacao d;
    for (const auto &[nome, campo] : CamposCabecalho)
        d.*campo = valores.value(QString::fromLatin1(nome));
    for (const auto &[nome, campo] : CamposItem)
        d.VendaItem.*campo = valores.value(QString::fromLatin1(nome));
    const int n = valores.value(QStringLiteral("TransacoesTef")).toInt();
    for (int i = 0; i < n; ++i) {
        const QString p = prefixoTef(size_t(i));
        TDados t;
        t.fNSU = valores.value(p + QStringLiteral("fNSU")).toLatin1();
        t.fValor = valores.value(p + QStringLiteral("fValor"));
        t.fCOO = valores.value(p + QStringLiteral("fCOO"));
        t.fFIN_CODIGO = valores.value(p + QStringLiteral("fFIN_CODIGO")).toInt();
        const QString tipo = valores.value(p + QStringLiteral("fTipoTransacao"));
        for (int k = 0; k < 6; ++k)
            if (tipo == QLatin1String(NomesTransacao[k]))
                t.fTipoTransacao = TTransacao(k);
        t.ViasTef = valores.value(p + QStringLiteral("ViasTef"));
        d.TransacoesTef.push_back(std::move(t));
    }
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (it.key().startsWith(prefixoOperacao()))
            d.Operacao.insert(it.key().mid(prefixoOperacao().size()), it.value());
    dados = std::move(d);
    return true;
}

} // namespace ControleOperacaoTexto
