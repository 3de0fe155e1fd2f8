#include "payment/tef/ImpressaoTef.h"
#include "payment/tef/BibliotecaTef.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/ecf/Untecf.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

MENDRO_REGISTRO_GANCHOS(ImpressaoTef::Impressora)

namespace ImpressaoTef {

Impressora::Impressora()
{
    abrirCupomNFV = [](int m, const QString &serie, const QString &ccf, const QString &forma, const QString &valor,
                       const QString &coo) { return Untecf::AbrirCupomNFV(m, serie, ccf, forma, valor, coo); };
    imprimirTextoNF = [](int m, const QString &t) { return Untecf::ImprimirTextoNF(m, t); };
    abrirRelGerencial = [](int m) { return Untecf::AbrirRelGerencial(m); };
    imprTextoRelGerencial = [](int m, const QString &t) { return Untecf::ImprTextoRelGerencial(m, t); };
    funcFecharCupomNFV = [](int m, const QString &t) { return Untecf::FuncFecharCupomNFV(m, t); };
    fecharCupomNFV = [](int m, const QString &t) { Untecf::FecharCupomNFV(m, t); };
    acionarGuilhotina = [](int m) { return Untecf::AcionarGuilhotina(m); };
    quantidadeColunas = [](int m) { return Untecf::QuantidadeColunas(m); };
    numeroCupom = [](int m, QString &coo) { return Untecf::NumeroCupom(m, coo); };
    esperar = [](int ms) { BibliotecaTef::Esperar(ms); };
}

void Impressora::restaurar() { *this = Impressora(); }

bool AbrirCupomNFV(int Modelo, const QString &NumSerie, const QString &CCF, const QString &FormaPagto, const QString &Valor,
                   const QString &COO)
{
    return Impressora::instancia().abrirCupomNFV(Modelo, NumSerie, CCF, FormaPagto, Valor, COO);
}
bool ImprimirTextoNF(int Modelo, const QString &Texto) { return Impressora::instancia().imprimirTextoNF(Modelo, Texto); }
bool AbrirRelGerencial(int Modelo) { return Impressora::instancia().abrirRelGerencial(Modelo); }
bool ImprTextoRelGerencial(int Modelo, const QString &Texto) { return Impressora::instancia().imprTextoRelGerencial(Modelo, Texto); }
bool FuncFecharCupomNFV(int Modelo, const QString &Tipo) { return Impressora::instancia().funcFecharCupomNFV(Modelo, Tipo); }
void FecharCupomNFV(int Modelo, const QString &Tipo) { Impressora::instancia().fecharCupomNFV(Modelo, Tipo); }
bool AcionarGuilhotina(int Modelo) { return Impressora::instancia().acionarGuilhotina(Modelo); }
int QuantidadeColunas(int Modelo) { return Impressora::instancia().quantidadeColunas(Modelo); }
bool NumeroCupom(int Modelo, QString &COO) { return Impressora::instancia().numeroCupom(Modelo, COO); }

void Esperar(int ms) { Impressora::instancia().esperar(ms); }

LeituraComprovante LerComprovante(const QString &Arquivo, QStringList &Linhas)
{
    Linhas.clear();
    QFile f(Arquivo);
    if (!QFileInfo(Arquivo).isFile() || !f.open(QIODevice::ReadOnly))
        return LeituraComprovante::Ausente;
    const QByteArray dados = f.read(kLimiteComprovante + 1);
    if (dados.size() > kLimiteComprovante)
        return LeituraComprovante::Grande;
    Linhas = QString::fromLatin1(dados).split(QRegularExpression(QStringLiteral("\r?\n")));
    while (!Linhas.isEmpty() && Linhas.last().isEmpty())
        Linhas.removeLast();
    return LeituraComprovante::Lido;
}

QString FaltaComprovante(LeituraComprovante Leitura, const QString &Arquivo)
{
    return Leitura == LeituraComprovante::Grande
               ? QStringLiteral("Arquivo do comprovante TEF maior que %1 KB, não lido: ").arg(kLimiteComprovante / 1024) + Arquivo
               : QStringLiteral("Arquivo do comprovante TEF não encontrado: ") + Arquivo;
}

bool RetentativaAutomatica(int Retentativas)
{
    return !MDConfigFiscal->gb_SISTHMLGTEF && Retentativas < 3 && MDIdentity->bECFRestaurouErro;
}

bool Espacamento(bool Relatorio)
{
    const int ecf = MDIdentity->iECF, n = std::max(1, MDIdentity->iTEF_QTDELINHAESPACAMENTO);
    bool ok = true;
    if (MDConfigFiscal->gb_SISTHMLGTEF) {
        for (int i = 0; i < n && ok; ++i)
            ok = Relatorio ? ImprTextoRelGerencial(ecf, QStringLiteral(" ")) : ImprimirTextoNF(ecf, QStringLiteral(" "));
    } else {
        const QString t = QString(QuantidadeColunas(ecf) * n - 1, QLatin1Char(' ')) + QLatin1Char('.');
        ok = Relatorio ? ImprTextoRelGerencial(ecf, t) : ImprimirTextoNF(ecf, t);
    }
    if (ok) {
        ok = AcionarGuilhotina(ecf);
        if (ok)
            Esperar(MDConfigFiscal->gb_SISTHMLGTEF ? 5000 : 2000);
    }
    return ok;
}

bool ImprimirLinhas(bool Relatorio, const QStringList &Linhas, const QString &FimVia)
{
    const int ecf = MDIdentity->iECF;
    auto enviar = [&](const QString &t) { return Relatorio ? ImprTextoRelGerencial(ecf, t) : ImprimirTextoNF(ecf, t); };
    if (MDConfigFiscal->gb_SISTHMLGTEF) {
        for (const QString &l : Linhas)
            if (!enviar(l))
                return false;
        return true;
    }
    const int colunas = std::max(1, QuantidadeColunas(ecf));
    QString bloco;
    int n = 0;
    for (const QString &l : Linhas) {
        bloco += l.left(colunas).leftJustified(colunas, QLatin1Char(' '));
        if (++n == 10 || l.contains(FimVia)) {
            if (!enviar(bloco))
                return false;
            bloco.clear();
            n = 0;
        }
    }
    return bloco.isEmpty() || enviar(bloco);
}

QString NomeFinalizador(int FIN_CODIGO)
{
    DataSetPtr ds;
    QString nome;
    if (MDDatabase->Consultar(QStringLiteral("SELECT ECF_DESCRICAO FROM CADFINALIZADORECF WHERE LOJ_CODIGO = :L AND PDV_CODIGO = :P "
                                             "AND FIN_CODIGO = :F"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLojaPadrao}, {"P", MDIdentity->iPDV_CODIGO}, {"F", FIN_CODIGO}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        nome = ds->FieldByName(QStringLiteral("ECF_DESCRICAO")).asString().trimmed();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    return nome;
}

} // namespace ImpressaoTef
