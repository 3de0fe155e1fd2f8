/*
 * Builds a complete store, in INI files and database rows, so that start-up code can be run
 * against known values. The constructor writes the INI files, inserts the registrations and
 * finally records the fiscal switches. The pieces refer to one another by code: the INI files name
 * store 1 and terminal 3, and the rows below must exist under those same codes. A file or switch
 * that cannot be written throws, which stops the test before it runs on a half-built store.
 */
#include "LojaTeste.h"

#include "core/TMDCore.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

LojaTeste::LojaTeste()
{
    escreverInis();
    // Two codes here lead to rows added further down: SER_CODIGO 2 is the 'Matriz' server and
    // LOJ_MOEDACUPOM 2 is the 'Guarani' currency. Change them together.
    executar("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA, LOJ_RAZAOSOCIAL, LOJ_CNPJ, LOJ_ENDERECO, LOJ_COMPL, "
             "LOJ_BAIRRO, LOJ_CIDADE, LOJ_FONE, LOJ_UF, LOJ_IE, LOJ_IM, LOJ_IDENTPJEX, LOJ_IDENTPJEXLEGENDA, "
             "LOJ_NRESTABELECIMENTO, LOJ_NRESTABLEGENDA, LOJ_CRT, LOJ_PARTIMBNUMERO, LOJ_PARTIMBDATAINI, "
             "LOJ_PARTIMBDATAFIM, LOJ_ANGFATNUMATUAL, LOJ_MOEDACUPOM, LOJ_CALLCODIGO, LOJ_EMPCALLCODIGO, "
             "LOJ_CODFRSITE, LOJ_CODLJSITE, SER_CODIGO, LOJ_COM_USUARIO, LOJ_COM_SENHA) VALUES "
             "(1, 'Loja Teste', 'Loja Teste Ltda', '12.345.678/0001-90', 'Rua A, 10', 'Sala 2', 'Centro', "
             "'Recife', '8133334444', 'PE', '123456', '7890', 'RUC1', 'RUC', 5, 'Estab.', 3, 4455, "
             "'2026-01-01', '2026-12-31', 77, 2, 15, 'EMP9', '7', '12', 2, 'loja1', 'segredo')");
    // Has only its code and name, so the other columns keep the table's defaults, unlike the fully
    // filled store 1.
    executar("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (2, 'Filial')");
    executar("INSERT INTO CADSERVIDOR (SER_CODIGO, SER_DESCRICAO, SER_ENDERECOCOMUPRIN, SER_ENDERECOCOMUSECU, SER_PORTA) "
             "VALUES (2, 'Matriz', 'matriz.example.com', 'reserva.example.com', 3050)");
    executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO) VALUES (1, 1, 'Real', 'R$')");
    // The store's coupon currency is this second one, so code that simply took the first currency
    // would give a different result.
    executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO) VALUES (1, 2, 'Guarani', 'G$')");
    executar("INSERT INTO CADECFMODELO (ECF_CODIGO, ECF_MODELO, ECF_DESCRICAOMODELO, ECF_TERMICA, ECF_MFD, "
             "ECF_ARREDONDAMENTO) VALUES (4, 9, 'MP-4000 TH FI', 'S', 'S', 1)");
    // Joins terminal 3 (PDV_CODIGO) to the model row above through ECF_CODIGO 4. That row's
    // ECF_MODELO is 9, so the two numbers cannot be confused unnoticed.
    executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_CNPJ, ECF_IE, "
             "ECF_DATAMOVIMENTO) VALUES (1, 'BE0001', 3, 4, 6, '11.111.111/0001-11', '999', '2026-05-04')");
    // The clear-text value holds an empty item between its two commas, which code splitting the
    // list will meet.
    executar("INSERT INTO CADDISPLAY (LOJ_CODIGO, DIS_CODIGO, DIS_PROTOCOLO, DIS_LIMPARTEXTO, DIS_POSLINHA1, "
             "DIS_POSLINHA2, DIS_DRIVE) VALUES (1, 2, 'Serial', '12,,13', '27', '28', 0)");
    // The flags are mixed on purpose of coverage: 's' and 'v' in lower case, 'S', 'N' and 'F' in
    // upper case, and a NULL in PDV_BALANCA.
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_VDBALCAO, PDV_TOUCHVDMESA, PDV_TEF, "
             "PDV_TEFPADRAO, PDV_TEFPORTAPINPAD, PDV_PAGER, PDV_DISPLAY, PDV_DISPROTOCOLO, PDV_DISPORTA, "
             "PDV_DISVELOCIDADE, PDV_ABERGAVETA, IMP_CODIGO, PDV_BALANCA, PDV_PESOBALANCA, PDV_AUTOATENDIMENTO, "
             "PDV_BALTERMAUTOATENDIMENTO, FIN_CODIGOBALAUTOATEND, PDV_TERMINALGARCOM, PDV_TLGCARTAO, PDV_ECF, "
             "ECF_MODELO, PDV_NOTAFISCALCONSUMIDOR, PDV_TIPOEMISSAOQFX, PDV_NFEQFXENDERECO, PDV_PARNUMFATINI, "
             "PDV_PARNUMFATFIM, PDV_TVSBALCAO, PDV_TVSMANMESA) VALUES "
             "(1, 3, 'Caixa 3', 's', 'S', 'S', 'S', 'COM4', 'S', 'S', 2, 5, 9600, 'I', 7, NULL, 1, 'F', 'v', 4, "
             "'S', 'N', 2, 4, 'S', 1, '10.0.0.9', 100, 200, 11, 18)");
    executar("INSERT INTO TEFCONFIG (LOJ_CODIGO, TEF_TIPOINTEGRACAO, TEF_DEDICADO, TEF_TRABCREDITO, TEF_TRABDEBITO, "
             "TEF_REQ, TEF_QTDELINHAESPACAMENTO, TEF_NUMVIAS, TEF_CODIGOLOJA, TEF_ENDERECOSERVIDOR) VALUES "
             "(1, 1, 'S', 'S', 'N', '/tef/req', 0, 2, 'L0001', '10.0.0.2')");
    executar("INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 1, 'Clube', 'S')");
    executar("INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 2, 'Antigo', 'N')");
    executar("INSERT INTO CONFIGPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO, CPF_VALOR) "
             "VALUES (1, 1, 'BALPROGFIDELIDADE', 'S')");
    // Program 2 is inactive but its setting is 'S', so a reader that ignored FID_ATIVO would
    // switch this one on too.
    executar("INSERT INTO CONFIGPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO, CPF_VALOR) "
             "VALUES (1, 2, 'MESPROGFIDELIDADE', 'S')");
    // Terminal 3 has a fiscal printer: the store keeps its fiscal switches (here: fiscal mode off).
    gravarMendroCfg({{"DCF_MODOF", "N"}});
}

void LojaTeste::escreverIni(const QString &nome, const QString &conteudo) const
{
    // The name is taken relative to the data folder. Truncate drops the old content, so a test
    // that calls this again replaces the whole file and does not add to it.
    QFile f(QDir(pasta()).filePath(nome));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the INI file");
    f.write(conteudo.toUtf8());
}

void LojaTeste::escreverInis() const
{
    // The section is spelled with a capital in one file and without in the other, so reading both
    // with one name needs a lookup that ignores case.
    escreverIni("Mendro.Ini", "[Configuracoes]\r\nServidor=Mendro.fdb\r\nLojaPadrao=1\r\nUsuario=SYSDBA\r\n");
    escreverIni("PDVMendro.Ini", "[configuracoes]\r\npdv=3\r\nECFPorta=2\r\nECFVelocidade=115200\r\n");
}

void LojaTeste::executar(const QString &sql, const SqlParams &params) const
{
    db.executar(sql, params);
}

void LojaTeste::gravarMendroCfg(const QMap<QString, QString> &valores) const
{
    // Uses a TMDCore of its own on the store's database. The store number is set by hand after the
    // connection opens, so the switches go to store 1 whatever the INI file says.
    TMDCore md;
    md.abrirConexao(db.loja());
    md.iLojaPadrao = 1;
    if (!md.GravarMendroCfg(valores))
        throw std::runtime_error("cannot write the fiscal switches");
}

QStringList LojaTeste::conteudoPasta() const
{
    // Sorted by name, so two listings can be compared directly. Folders are included, but hidden
    // entries are not, as the filter does not ask for them.
    return QDir(pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}
