#include "FidelidadeTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

const QDate FidelidadeTeste::Dia(2026, 5, 14);
const QString FidelidadeTeste::Documento = QStringLiteral("12345678909");

ServicoFidelidade::ServicoFidelidade(const QString &pasta) : m_pasta(pasta) {}

ServicoFidelidade::~ServicoFidelidade() { parar(); }

bool ServicoFidelidade::iniciar()
{
    QDir().mkpath(m_pasta);
    const QString programa = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("fidelidade-sim"));
    m_processo.start(programa, {QStringLiteral("--porta"), QString::number(m_porta), QStringLiteral("--pasta"), m_pasta});
    // Its port line comes once it listens; a loaded machine may be slow to start it.
    QElapsedTimer relogio;
    relogio.start();
    if (!m_processo.waitForStarted(30000))
        return false;
    while (!m_processo.canReadLine() && relogio.elapsed() < 30000 && m_processo.state() == QProcess::Running)
        m_processo.waitForReadyRead(1000);
    if (!m_processo.canReadLine())
        return false;
    const QByteArray linha = m_processo.readLine().trimmed();
    if (!linha.startsWith("PORTA "))
        return false;
    m_porta = quint16(linha.mid(6).toUInt());
    return m_porta != 0;
}

void ServicoFidelidade::parar()
{
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
}

QStringList ServicoFidelidade::acumulos() const
{
    QFile f(QDir(m_pasta).filePath(QStringLiteral("registro.txt")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void ServicoFidelidade::foraDoAr(bool fora)
{
    const QString marca = QDir(m_pasta).filePath(QStringLiteral("fora"));
    if (fora) {
        QFile f(marca);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    } else {
        QFile::remove(marca);
    }
}

void FidelidadeTeste::SetUp()
{
    md.abrirConexao(db.loja());
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.dCAI_DATA = Dia;
    md.iCAI_ABERTURA = 1;
    md.sPathLOG = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
    md.sPathLogPDV = md.sPathLOG;
    QDir().mkpath(md.sPathLOG);
    TMDCore::makeCurrent(&md);
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, CAI_OPERADOR) VALUES (1, :D, 1, 1, 7)"),
             {{"D", Dia}});
}

void FidelidadeTeste::TearDown()
{
    TMDCore::forget(&md);
}

void FidelidadeTeste::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    ASSERT_TRUE(md.CarregarConfigGeral());
}

void FidelidadeTeste::ligarQuirm()
{
    ASSERT_TRUE(servico.iniciar());
    prompter.permitirMensagem(kAvisoEnvioQuirm);
    definirConfig(QStringLiteral("CFG_QUIRMFIDELIDADE"), QStringLiteral("s"));
    definirConfig(QStringLiteral("CFG_QUIRMENDERECOWS"), servico.endereco());
    definirConfig(QStringLiteral("CFG_QUIRMCODIGOLOJA"), QStringLiteral("77"));
}

void FidelidadeTeste::venda(int controle, double total, const QString &documento, const std::vector<Item> &itens, const QDate &data)
{
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL, VEN_VLRDESCTO, PDV_CODIGO, "
                            "CAI_ABERTURA, VEN_QUIRM, VEN_QUIRMCPFCNPJ) VALUES (1, :D, :V, 'F', :T, 0.5, 1, 1, 'S', :DOC)"),
             {{"D", data}, {"V", controle}, {"T", Currency::fromDouble(total)}, {"DOC", documento}});
    int n = 0;
    for (const Item &i : itens)
        executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, "
                                "VIT_CANCELADO, VIT_QUIRMRESGATE, VIT_HORA) VALUES (1, :D, :V, :N, :P, :Q, :U, :C, :R, '12:30:15')"),
                 {{"D", data}, {"V", controle}, {"N", ++n}, {"P", i.produto}, {"Q", Currency::fromDouble(i.qtde)},
                  {"U", Currency::fromDouble(i.unit)}, {"C", i.cancelado ? "S" : "N"}, {"R", i.resgate ? "S" : "N"}});
}

int FidelidadeTeste::pendentes(int controle, const QDate &data)
{
    return int(ler(QStringLiteral("SELECT COUNT(*) FROM FIDELIDADEREQUISICAO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND "
                                  "VEN_CONTROLE = :V AND FID_TIPO = 'QUIRM'"),
                   {{"D", data}, {"V", controle}})
                   .asInteger());
}
