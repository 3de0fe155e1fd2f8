#include "ContasTeste.h"

#include "core/Autorizacao.h"

const QDate ContasTeste::Dia(2026, 5, 14);

void ContasTeste::SetUp()
{
    md.abrirConexao(db.loja());
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.dCAI_DATA = Dia;
    md.iCAI_ABERTURA = 1;
    md.sUSU_NOME = QStringLiteral("OPERADOR");
    md.sMOE_SIMBOLO = QStringLiteral("R$");
    TMDCore::makeCurrent(&md);
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &c) {
        usuario = c.usuario;
        return c.senha == QLatin1String("4826");
    });
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('OPERADOR', 0)"));
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'OPERADOR', 'frmPagtoCliente', '2')"));
}

void ContasTeste::TearDown()
{
    Autorizacao::registrarVerificador({});
    TMDCore::forget(&md);
}

void ContasTeste::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    ASSERT_TRUE(md.CarregarConfigGeral());
}

void ContasTeste::cliente(int codigo, const QString &nome)
{
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, :C, :N)"),
             {{"C", codigo}, {"N", nome.isEmpty() ? QStringLiteral("CLIENTE %1").arg(codigo) : nome}});
}

void ContasTeste::conta(int vcl, int cli, const char *situacao)
{
    executar(QStringLiteral("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, :V, :C, :S)"),
             {{"V", vcl}, {"C", cli}, {"S", situacao}});
}

void ContasTeste::pagamento(int vcl, int numero, Currency valor, const char *cancelado, const QDate &data)
{
    executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, "
                            "VCP_VALOR, VCP_CANCELADO) VALUES (1, :V, :N, :D, 1, 1, :VALOR, :C)"),
             {{"V", vcl}, {"N", numero}, {"D", data}, {"VALOR", valor}, {"C", cancelado}});
}

void ContasTeste::vendaConta(int venda, int vcl, Currency total, const char *situacao, const QDate &data)
{
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL, PDV_CODIGO, "
                            "CAI_ABERTURA) VALUES (1, :D, :V, :C, :S, :T, 1, 1)"),
             {{"D", data}, {"V", venda}, {"C", vcl}, {"S", situacao}, {"T", total}});
}

void ContasTeste::finalizador(int codigo, const QString &nome, const char *emiteCVale, const char *autGerente, const char *contraVale)
{
    executar(QStringLiteral("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_EMITCVALE, FIN_AUTGERENTE, "
                            "FIN_CVALE) VALUES (1, :C, :N, 'S', :E, :A, :V)"),
             {{"C", codigo}, {"N", nome}, {"E", emiteCVale}, {"A", autGerente}, {"V", contraVale}});
}
