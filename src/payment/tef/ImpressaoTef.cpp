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

namespace ImpressaoTef {

void Esperar(int ms) { BibliotecaTef::Esperar(ms); }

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

bool Espacamento(bool Relatorio)
{
    const int ecf = MDIdentity->iECF, n = std::max(1, MDIdentity->iTEF_QTDELINHAESPACAMENTO);
    bool ok = true;
    if (MDConfigFiscal->gb_SISTHMLGTEF) {
        for (int i = 0; i < n && ok; ++i)
            ok = Relatorio ? Untecf::ImprTextoRelGerencial(ecf, QStringLiteral(" ")) : Untecf::ImprimirTextoNF(ecf, QStringLiteral(" "));
    } else {
        const QString t = QString(Untecf::QuantidadeColunas(ecf) * n - 1, QLatin1Char(' ')) + QLatin1Char('.');
        ok = Relatorio ? Untecf::ImprTextoRelGerencial(ecf, t) : Untecf::ImprimirTextoNF(ecf, t);
    }
    if (ok) {
        ok = Untecf::AcionarGuilhotina(ecf);
        if (ok)
            Esperar(MDConfigFiscal->gb_SISTHMLGTEF ? 5000 : 2000);
    }
    return ok;
}

bool ImprimirLinhas(bool Relatorio, const QStringList &Linhas, const QString &FimVia)
{
    const int ecf = MDIdentity->iECF;
    auto enviar = [&](const QString &t) { return Relatorio ? Untecf::ImprTextoRelGerencial(ecf, t) : Untecf::ImprimirTextoNF(ecf, t); };
    if (MDConfigFiscal->gb_SISTHMLGTEF) {
        for (const QString &l : Linhas)
            if (!enviar(l))
                return false;
        return true;
    }
    const int colunas = std::max(1, Untecf::QuantidadeColunas(ecf));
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
