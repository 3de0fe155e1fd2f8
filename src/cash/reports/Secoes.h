#pragma once
// The sections of the cash reports of one opening. A report lists the ones it prints, in its
// order; a section that several reports share keeps its one query and layout and follows the
// documented differences of each report by the context's kind.
#include "cash/reports/RelatorioCaixa.h"
#include "cash/reports/Untfuncoes_contacliente.h"

namespace RelatorioCaixa {

// "REDUCAO DE CAIXA" / "CAIXA PARCIAL" with the opening's terminal, times, people and fund.
class SecaoCabecalhoReducao : public Secao
{
public:
    void escrever(Contexto &c) override;
};

// "FECHAMENTO DE CAIXA" with the store, the opening and its people.
class SecaoCabecalhoFechamento : public Secao
{
public:
    void escrever(Contexto &c) override;
};

// Gross sales by sale type, additions and deductions down to "RES. OPERACIONAL.: ".
class SecaoResultadoOperacional : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;
    static Currency resultado(const Contexto &c);

private:
    static bool debitoConta(const Contexto &c, const TotalFinalizador &d);
};

// "Contagem do Sistema": what the system expects per payment method.
class SecaoContagemSistema : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    std::vector<TotalFinalizador> m_finalizadores;
};

// Change, deliveries, receipts and average tickets of the reductions.
class SecaoIndicadores : public Secao
{
public:
    void escrever(Contexto &c) override;
};

// "*** CONTAGEM DE NUMERARIOS ***": the cash count against the system's figures.
class SecaoContagemNumerario : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;
    Currency diferenca; // counted less expected, once written

private:
    struct Linha
    {
        QString nome;
        Currency sistema, manual;
    };
    std::vector<Linha> m_linhas;
};

// The statistics of the closing report.
class SecaoEstatisticas : public Secao
{
public:
    void escrever(Contexto &c) override;
};

// Fees charged as products ("* Tx. Entrega....: " ...).
class SecaoTaxasProduto : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    bool m_delivery = false, m_mesa = false, m_cartao = false;
    Currency m_entrega, m_servicoMesa, m_servicoCartao;
};

// "Resumo por Tipo de Venda": gross value per registered sale type.
class SecaoResumoTipoVenda : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    struct Linha
    {
        int codigo = 0;
        QString nome;
        Currency subtotal;
    };
    std::vector<Linha> m_linhas;
};

// "RESUMO DE MOEDA ESTRANGEIRA": what was received and given back in each other currency.
class SecaoMoedaEstrangeira : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    bool m_ativa = false;
    struct Linha
    {
        QString nome;
        Currency moeda, real;
    };
    std::vector<Linha> m_linhas;
};

// "INFORMATIVO DE VENDA CLIENTE".
class SecaoVendaCliente : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    Untfuncoes::TotaisContaCliente m_totais;
};

// "RESUMO DE NF. MANUAL" of the closing report.
class SecaoNotaManual : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    struct Linha
    {
        int tipo = 0;
        Currency fb, desconto, acrescimo;
    };
    std::vector<Linha> m_linhas;
};

// "SUPRIMENTO DE CAIXA".
class SecaoSuprimentos : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    struct Linha
    {
        qint64 controle = 0;
        Currency valor;
        QString historico;
    };
    std::vector<Linha> m_linhas;
};

// "SANGRIA DE CAIXA".
class SecaoSangrias : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    // One payment line of a withdrawal, with the withdrawal's head.
    struct Linha
    {
        qint64 controle = 0;
        Currency total, valor;
        QString historico, finalizador, hora, operador;
    };
    std::vector<Linha> m_linhas;

    void escreverDiarioFiscal(Contexto &c);
};

// "BAIXA DO CARRO FORTE": the drop-safe collections of the opening (closing report).
class SecaoRetiradaCofre : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    struct Linha
    {
        QDate data;
        QString hora, observacao;
        Currency valor;
    };
    std::vector<Linha> m_linhas;
};

// The cancelled items of each sale type, before and after production, as the settings ask.
class SecaoCancelamentos : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    QStringList m_linhas; // already laid out, in the report's order
    std::vector<qsizetype> m_fimChamada; // in the text form, where each sale type's call ended
};

// "NFC-E CONTINGENCIA NAO TRANSMITIDA".
class SecaoNfceContingencia : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    bool m_emite = false;
    struct Linha
    {
        QDate data;
        int pdv = 0, abertura = 0, numero = 0, serie = 0;
        Currency total;
    };
    std::vector<Linha> m_linhas;
};

// "MOVIMENTACAO DE PRODUTO": quantities sold per product, by group.
class SecaoMovimentoProduto : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    struct Linha
    {
        int grupo = 0;
        QString grupoDescricao, descricao;
        QString quantidade;
    };
    std::vector<Linha> m_linhas;
};

// "MOVIMENTACAO DE PRODUTO DE DEBITO": products of the sales paid with debit methods.
class SecaoProdutoDebito : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    struct Linha
    {
        int finalizador = 0;
        QString nome, descricao, quantidade;
        Currency subtotal;
    };
    std::vector<Linha> m_linhas;
};

// "MOVIMENTACAO DE PRODUTO" of the closing report: each product level by group with its value,
// its share of the gross billing and, when the store asks, its cost from the technical sheets.
class SecaoMovimentoProdutoCusto : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    struct Linha
    {
        int grupo = 0;
        int produto = 0;
        QString grupoDescricao, descricao;
        Currency quantidade, subtotal, custo;
    };
    std::vector<Linha> m_linhas;
    bool m_custo = false;

    void escreverFiscal(Contexto &c);
};

// "RESUMO MOVIMENTACAO POR GRUPO": quantity, value and average price of the groups that ask for it.
class SecaoResumoGrupo : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    struct Linha
    {
        QString descricao;
        Currency quantidade, subtotal;
    };
    std::vector<Linha> m_linhas;
};

// "PERDA DE PRODUTO DE VENDA" and "PERDA DE ITEM DE ESTOQUE": the store's losses on the cash date.
class SecaoPerdaEstoque : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    struct Linha
    {
        QString descricao, unidade;
        Currency quantidade, subtotal;
    };
    std::vector<Linha> m_produtos, m_itens;
};

// "ENTRADA DE ESTOQUE (RECEBIMENTO)": the stock received by the store on the cash date.
class SecaoEntradaEstoque : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    struct Linha
    {
        QString descricao, unidade;
        Currency quantidade;
    };
    std::vector<Linha> m_linhas;
};

// "FLASH DE ESTOQUE": the position of the followed items less what the openings of the day that
// are not closed yet have sold, through the technical sheets.
class SecaoFlashEstoque : public Secao
{
public:
    struct Item
    {
        int codigo = 0;
        QString descricao, unidade;
        Currency quantidade;
    };
    // The flash of the store on the date, in alphabetical order of the items.
    static std::vector<Item> calcular(int LOJ_CODIGO, const QDate &CAI_DATA);

    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    std::vector<Item> m_itens;
};

// The billing by hour or half hour.
class SecaoFaturamentoPeriodo : public Secao
{
public:
    void coletar(Contexto &c) override;
    void escrever(Contexto &c) override;

private:
    struct Linha
    {
        QString periodo;
        Currency fb;
        qint64 tc = 0;
    };
    std::vector<Linha> m_linhas;
};

// "assinatura/carimbo" of the reductions (the text report's paper handling is its own).
class SecaoAssinatura : public Secao
{
public:
    void escrever(Contexto &c) override;
};

} // namespace RelatorioCaixa
