#include "fiscal/taxfiles/DescarregarTotais.h"

#include "cash/MicroTerminal.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"

#include <QDir>

namespace DescarregarTotais {

bool Listar(int Loja, std::vector<Terminal> &Terminais)
{
    Terminais.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PDV_CODIGO, PDV_DESCRICAO, PDV_MTPORTA FROM CADPDV WHERE LOJ_CODIGO = :L "
                                             "AND PDV_MICROTERMINAL = 'S' ORDER BY PDV_CODIGO"),
                              ds, TMDDatabase::ibtPrincipal, {{"L", Loja}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Terminal t;
        t.PDV = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
        t.Descricao = ds->FieldByName(QStringLiteral("PDV_DESCRICAO")).asString();
        const SqlValue porta = ds->FieldByName(QStringLiteral("PDV_MTPORTA"));
        t.NumeroPorta = porta.isNull() ? 0 : int(porta.asInteger());
        t.Porta = QStringLiteral("COM") + (porta.isNull() ? QString() : QString::number(t.NumeroPorta));
        Terminais.push_back(t);
    }
    return true;
}

QString Arquivo(Registro R, int Loja, const QString &PDV)
{
    return Untfuncoes::DiretorioMicroTerminal()
         + QStringLiteral("%1-L%2-P%3.txt").arg(R == Registro::R60MA ? QStringLiteral("R60MA") : QStringLiteral("R60D")).arg(Loja).arg(PDV.trimmed());
}

Resultado Descarregar(Registro R, int Loja, const QString &PDV, int Porta, const Progresso &P)
{
    if (PDV.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione um PDV."));
        return Resultado::Outro;
    }
    const QString falha = QStringLiteral("Falha no Recebimento do Arquivo.");
    if (P.abrir)
        P.abrir();
    int status = MicroTerminal::IniciarRecepcaoTotais(Porta, R == Registro::R60MA ? 1 : 2, Arquivo(R, Loja, PDV));
    Resultado r = Resultado::Outro;
    if (status == 1) {
        if (P.status)
            P.status(QStringLiteral("Recebendo dados do Terminal"));
        int mostrado = status;
        while (status != 100) {
            status = MicroTerminal::StatusRecepcaoTotais();
            if (status == -1) {
                if (P.fechar)
                    P.fechar();
                Untfuncoes::Mensagem(kAtencao, falha);
                return Resultado::FalhaRecepcao;
            }
            if (status != mostrado) {
                mostrado = status;
                if (P.posicao)
                    P.posicao(status);
            }
        }
        r = Resultado::Recebido;
    } else if (status == -27) {
        if (P.fechar)
            P.fechar();
        if (R == Registro::R60MA)
            Untfuncoes::Mensagem(kAtencao, falha);
        r = Resultado::FalhaInicio;
    }
    if (P.fechar)
        P.fechar();
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, R == Registro::R60MA ? 125 : 126, 4,
                        QStringLiteral("LOJ: ") + QString::number(Loja) + QStringLiteral(" PDV: ") + PDV);
    return r;
}

} // namespace DescarregarTotais
