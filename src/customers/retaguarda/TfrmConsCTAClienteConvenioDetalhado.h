#pragma once
// Two agreement statements of the customers menu, on the statements' frame: the agreement code
// (empty: "TODOS") and "Consultar [F2]" (the agreement search, which runs the query), Enter in the
// code runs it; "Imprimir [F5]" prints the statement on the report printer.
// - "CONSULTA CONTA CLIENTE - CONVÊNIO DETALHADO": per open account, the credit and debit;
// - "CONTA CLIENTE - CLIENTE POR CONVENIO": per agreement, the credit and debit.
#include "customers/ui/TelaExtrato.h"

class TelaContasConvenio : public TelaExtrato
{
    Q_OBJECT
public:
    // The query of the agreement typed (every agreement when empty); true when rows were found
    // (the statement shown).
    bool Consultar();
    bool Imprimir();

protected:
    TelaContasConvenio(const QString &caption, const QString &titulo, const QString &nomeObjeto, const QString &fechar);
    bool eventFilter(QObject *o, QEvent *e) override;
    // The statement of the agreement (0: all) in the width; nullopt when it could not be read,
    // an empty list when there is nothing.
    virtual std::optional<QStringList> linhas(int CNV_CODIGO, int largura, const struct tImpressora *imp) = 0;
    virtual bool imprimirLinhas() = 0;
    int m_convenio = 0; // the agreement of the statement shown

private:
    void limpar();
    bool m_entrando = false;
};

class TfrmConsCTAClienteConvenioDetalhado : public TelaContasConvenio
{
    Q_OBJECT
public:
    TfrmConsCTAClienteConvenioDetalhado();
    static void Exibirform();

protected:
    std::optional<QStringList> linhas(int CNV_CODIGO, int largura, const struct tImpressora *imp) override;
    bool imprimirLinhas() override;
};

class TfrmConsCTAClienteConvenioPorCliente : public TelaContasConvenio
{
    Q_OBJECT
public:
    TfrmConsCTAClienteConvenioPorCliente();
    static void Exibirform();

protected:
    std::optional<QStringList> linhas(int CNV_CODIGO, int largura, const struct tImpressora *imp) override;
    bool imprimirLinhas() override;
};
