#pragma once
// A terminal with the simulated Bematech printer whose day is open, a few products with their tax
// rates, and sales stored as the sale modes leave them, loaded in the module.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/model/TMD.h"

#include <QDir>
#include <QFile>
#include <vector>

namespace {

struct Item
{
    int produto;
    QString qtde;
    QString unitario;
    int combinado = 0;
    int partes = 0;
};

} // namespace

class VendaFiscalTeste : public EcfTeste
{
protected:
    void SetUp() override
    {
        EcfTeste::SetUp();
        Untecf::InstalarServicosECF();
        // a card payment means, for the bound receipts (programmed before the day opens)
        ASSERT_TRUE(Untbematech::Bem1_ProgramarFormaPagamento(QStringLiteral("Cartao"), QStringLiteral("1")));
        // the management reports the documents open by name
        ASSERT_TRUE(Untbematech::Bem1_ProgramarRelatorioGerencial(QStringLiteral("02"), QStringLiteral("CONFERENCIA")));
        ASSERT_TRUE(Untbematech::Bem1_ProgramarRelatorioGerencial(QStringLiteral("03"), QStringLiteral("CONTRA-VALE")));
        registrarImpressora();
        ASSERT_TRUE(Untecf::LeituraX(2)); // the day's first document
        md->sECFTipoQtde = QStringLiteral("I");
        md->iNumeroECF = 7;
        md->iCAI_ABERTURA = 1;
        produto(10, "HAMBURGUER", "18.00", "7891000100103");
        produto(20, "REFRIGERANTE", "12.00");
        produto(30, "AGUA", "0");      // no tax rate
        produto(40, "PIZZA", "7.00");
    }

    void produto(int codigo, const QString &descricao, const QString &aliquota, const QString &barras = {})
    {
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO) VALUES (1, :P, :D, 'S')",
                 {{"P", codigo}, {"D", descricao}});
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA, PRO_CODBARRA) VALUES (1, :P, 'T', :A, :B)",
                 {{"P", codigo}, {"A", aliquota}, {"B", barras.isEmpty() ? SqlValue() : SqlValue(barras)}});
    }

    // A sale of that type with its items stored as the sale modes leave it, loaded in the module.
    int venda(int tipo, const std::vector<Item> &itens, const QString &prePedido = {})
    {
        const int controle = ++m_controle;
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO, PDV_CODIGO, CAI_ABERTURA, VEN_CF) "
                 "VALUES (1, :D, :V, :T, 'A', 3, 1, 'N')",
                 {{"D", md->dCAI_DATA}, {"V", controle}, {"T", tipo}});
        if (tipo == 3)
            executar("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE) VALUES (1, :D, :V, 12, 5)",
                     {{"D", md->dCAI_DATA}, {"V", controle}});
        if (tipo == 2)
            executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_PREPEDIDO) VALUES (1, :D, :V, :P)",
                     {{"D", md->dCAI_DATA}, {"V", controle}, {"P", prePedido.isEmpty() ? SqlValue() : SqlValue(prePedido)}});
        int n = 1;
        for (const Item &i : itens) {
            executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, PRO_DESCRICAO, "
                     "PRO_UNIDADE, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CF, VIT_COMBINADO, VIT_QTDCOMBINACAO, VIT_TIPOVENDASITE) "
                     "VALUES (1, :D, :V, :N, :P, 1, (SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P2), "
                     "'UN', :Q, :U, 'N', 'N', :C, :CP, :T)",
                     {{"D", md->dCAI_DATA}, {"V", controle}, {"N", n++}, {"P", i.produto}, {"P2", i.produto},
                      {"Q", i.qtde}, {"U", i.unitario}, {"C", i.combinado}, {"CP", i.partes}, {"T", tipo}});
        }
        md->AbrirVenda(md->dCAI_DATA, controle);
        return controle;
    }

    SqlValue ler(const QString &sql, const SqlParams &p = {}) { return db.ler(sql, p); }

    Currency subtotalImpressora()
    {
        Currency s;
        EXPECT_TRUE(Untecf::SubTotalCupomFiscal(2, s));
        return s;
    }

    // The paper roll of the simulated printer.
    QString bobina()
    {
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("bematech-bobina.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    int m_controle = 0;
};

