#include "Bruto.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDate>
#include <cstring>
#include <stdexcept>
#include <vector>

using namespace Firebird;

namespace {

IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

// The raw statements work on a day of their own, so they never meet the program's sales.
QDate diaBruto()
{
    return QDate::currentDate().addDays(1);
}

// A message laid out as the statement describes it, filled by position.
class Mensagem
{
public:
    Mensagem(ThrowStatusWrapper &st, IStatement *s, bool entrada)
        : m_st(st), m_meta(entrada ? s->getInputMetadata(&st) : s->getOutputMetadata(&st)),
          m_buf(m_meta->getMessageLength(&st), 0)
    {
    }
    ~Mensagem() { m_meta->release(); }
    Mensagem(const Mensagem &) = delete;
    Mensagem &operator=(const Mensagem &) = delete;

    IMessageMetadata *meta() const { return m_meta; }
    unsigned char *dados() { return m_buf.data(); }

    void inteiro(unsigned i, qint64 v)
    {
        unsigned char *p = campo(i);
        switch (m_meta->getType(&m_st, i) & ~1u) {
        case SQL_SHORT: { const qint16 x = qint16(v); std::memcpy(p, &x, 2); break; }
        case SQL_LONG: { const qint32 x = qint32(v); std::memcpy(p, &x, 4); break; }
        default: std::memcpy(p, &v, 8); break;
        }
    }
    qint64 inteiro(unsigned i)
    {
        const unsigned char *p = m_buf.data() + m_meta->getOffset(&m_st, i);
        switch (m_meta->getType(&m_st, i) & ~1u) {
        case SQL_SHORT: { qint16 x; std::memcpy(&x, p, 2); return x; }
        case SQL_LONG: { qint32 x; std::memcpy(&x, p, 4); return x; }
        default: { qint64 x; std::memcpy(&x, p, 8); return x; }
        }
    }
    void data(unsigned i, ISC_DATE d) { std::memcpy(campo(i), &d, sizeof d); }
    void texto(unsigned i, const QByteArray &t)
    {
        unsigned char *p = campo(i);
        const unsigned short n = static_cast<unsigned short>(std::min<qsizetype>(t.size(), m_meta->getLength(&m_st, i)));
        std::memcpy(p, &n, 2);
        std::memcpy(p + 2, t.constData(), n);
    }

private:
    unsigned char *campo(unsigned i)
    {
        const short naoNulo = 0;
        std::memcpy(m_buf.data() + m_meta->getNullOffset(&m_st, i), &naoNulo, 2);
        return m_buf.data() + m_meta->getOffset(&m_st, i);
    }
    ThrowStatusWrapper &m_st;
    IMessageMetadata *m_meta;
    std::vector<unsigned char> m_buf;
};

// A statement prepared once with its input and output messages.
struct Instrucao
{
    IStatement *s;
    Mensagem in;
    Mensagem out;
    Instrucao(ThrowStatusWrapper &st, IAttachment *att, ITransaction *tra, const char *sql)
        : s(att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA)), in(st, s, true), out(st, s, false)
    {
    }
    ~Instrucao() { s->release(); }
    // Every row fetched; the last one stays in `out`.
    int ler(ThrowStatusWrapper &st, ITransaction *tra)
    {
        IResultSet *rs = s->openCursor(&st, tra, in.meta(), in.dados(), out.meta(), 0);
        int n = 0;
        while (rs->fetchNext(&st, out.dados()) == IStatus::RESULT_OK)
            ++n;
        rs->close(&st);
        return n;
    }
    void executar(ThrowStatusWrapper &st, ITransaction *tra)
    {
        s->execute(&st, tra, in.meta(), in.dados(), nullptr, nullptr);
    }
};

} // namespace

struct Bruto::Impl
{
    IStatus *status = master()->getStatus();
    ThrowStatusWrapper st{status};
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr;
    std::unique_ptr<Instrucao> produto, niveis, barras, item, venda, balcao, pesquisa, fechar, pagamento;
    ISC_DATE dia = 0;

    std::unique_ptr<Instrucao> preparar(const char *sql) { return std::make_unique<Instrucao>(st, att, tra, sql); }
};

Bruto::Bruto(const QString &arquivo) : d(std::make_unique<Impl>())
{
    IProvider *prov = master()->getDispatcher();
    IXpbBuilder *dpb = master()->getUtilInterface()->getXpbBuilder(&d->st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&d->st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&d->st, isc_dpb_lc_ctype, "UTF8");
    d->att = prov->attachDatabase(&d->st, arquivo.toUtf8().constData(), dpb->getBufferLength(&d->st), dpb->getBuffer(&d->st));
    dpb->dispose();
    prov->release();
    d->tra = d->att->startTransaction(&d->st, 0, nullptr);
    d->produto = d->preparar(
        "SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, P.PRO_IMAGEM, P.PRO_ATIVO, P.PRO_ACOMPANHAMENTO, "
        "P.PRO_CODIGOPRINCIPAL, R.PRO_CODBARRA, R.PRO_BALANCA, R.PRO_QTDEFRACIONADA, R.DPI_CODIGO, "
        "R.PRO_PRIORIDADE, R.PRO_COMBINACAO FROM CADPRODUTO P LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = "
        "P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = ? AND P.PRO_CODIGO = ?");
    d->niveis = d->preparar("SELECT PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = ? "
                            "AND PRO_CODIGO = ? AND PNI_ATIVO = 'S' ORDER BY PNI_NIVEL");
    d->barras = d->preparar("SELECT PRO_CODIGO FROM RCADPRODUTO WHERE LOJ_CODIGO = ? AND PRO_CODBARRA = ?");
    d->item = d->preparar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, "
                          "PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO) VALUES (1, ?, ?, ?, ?, 1, 1, 4.5, 'N')");
    d->venda = d->preparar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, "
                           "VEN_TIPOVENDA, VEN_SITUACAO, VEN_CF) VALUES (1, ?, ?, 3, 1, 1, 'A', 'N')");
    d->balcao = d->preparar("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE) "
                            "VALUES (1, ?, ?, ?)");
    d->pesquisa = d->preparar("SELECT FIRST 50 PRO_CODIGO, PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 "
                              "AND PRO_DESCRICAO STARTING WITH ? ORDER BY PRO_DESCRICAO");
    d->fechar = d->preparar("UPDATE VENDA SET VEN_VLRBRUTO = 22.5, VEN_VLRTOTAL = 22.5, VEN_VLRDESCTO = 0, VEN_VLRPAGO = 22.5, "
                            "VEN_TROCO = 0, VEN_CF = 'S', VEN_SITUACAO = 'F', VEN_HORACF = CURRENT_TIME "
                            "WHERE LOJ_CODIGO = 1 AND CAI_DATA = ? AND VEN_CONTROLE = ?");
    d->pagamento = d->preparar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, "
                               "VFI_VALOR) VALUES (1, ?, ?, ?, ?, 11.25)");
    const QDate dia = diaBruto();
    d->dia = master()->getUtilInterface()->encodeDate(unsigned(dia.year()), unsigned(dia.month()), unsigned(dia.day()));
}

Bruto::~Bruto()
{
    d->produto.reset();
    d->niveis.reset();
    d->barras.reset();
    d->item.reset();
    d->venda.reset();
    d->balcao.reset();
    d->pesquisa.reset();
    d->fechar.reset();
    d->pagamento.reset();
    if (d->tra)
        d->tra->rollback(&d->st); // the raw sales are not kept
    if (d->att)
        d->att->detach(&d->st);
    d->status->dispose();
}

void Bruto::lancarItem(int venda, int item, int produto)
{
    d->produto->in.inteiro(0, 1);
    d->produto->in.inteiro(1, produto);
    if (d->produto->ler(d->st, d->tra) != 1)
        throw std::runtime_error("raw: product not found");
    d->niveis->in.inteiro(0, 1);
    d->niveis->in.inteiro(1, produto);
    d->niveis->ler(d->st, d->tra);
    d->item->in.data(0, d->dia);
    d->item->in.inteiro(1, venda);
    d->item->in.inteiro(2, item);
    d->item->in.inteiro(3, produto);
    d->item->executar(d->st, d->tra);
    d->tra->commitRetaining(&d->st);
}

void Bruto::lancarItemBarras(int venda, int item, const QString &barras)
{
    d->barras->in.inteiro(0, 1);
    d->barras->in.texto(1, barras.toUtf8());
    if (d->barras->ler(d->st, d->tra) != 1)
        throw std::runtime_error("raw: bar code not found");
    lancarItem(venda, item, int(d->barras->out.inteiro(0)));
}

void Bruto::abrirVenda(int venda, int produto)
{
    d->venda->in.data(0, d->dia);
    d->venda->in.inteiro(1, venda);
    d->venda->executar(d->st, d->tra);
    d->balcao->in.data(0, d->dia);
    d->balcao->in.inteiro(1, venda);
    d->balcao->in.inteiro(2, venda);
    d->balcao->executar(d->st, d->tra);
    lancarItem(venda, 1, produto);
}

void Bruto::gravarVenda5(int venda, int produtoBase)
{
    d->venda->in.data(0, d->dia);
    d->venda->in.inteiro(1, venda);
    d->venda->executar(d->st, d->tra);
    d->item->in.data(0, d->dia);
    d->item->in.inteiro(1, venda);
    for (int n = 1; n <= 5; ++n) {
        d->item->in.inteiro(2, n);
        d->item->in.inteiro(3, produtoBase + n);
        d->item->executar(d->st, d->tra);
    }
    d->tra->commitRetaining(&d->st);
}

void Bruto::fecharVenda2Pagamentos(int venda)
{
    d->fechar->in.data(0, d->dia);
    d->fechar->in.inteiro(1, venda);
    d->fechar->executar(d->st, d->tra);
    d->pagamento->in.data(0, d->dia);
    d->pagamento->in.inteiro(1, venda);
    for (int n = 1; n <= 2; ++n) {
        d->pagamento->in.inteiro(2, n);
        d->pagamento->in.inteiro(3, n);
        d->pagamento->executar(d->st, d->tra);
    }
    d->tra->commitRetaining(&d->st);
}

int Bruto::pesquisar(const QString &inicio)
{
    d->pesquisa->in.texto(0, inicio.toUtf8());
    return d->pesquisa->ler(d->st, d->tra);
}
