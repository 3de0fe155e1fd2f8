/*
 * Gives the two question hooks the plain yes/no box as their starting handler, take-away focused
 * on "Sim"; TouchLogin is given none here.
 */
#include "sale/selfservice/TelasAutoAtendimento.h"

#include "core/Untfuncoes_dialog.h"

MENDRO_REGISTRO_GANCHOS(TelasAutoAtendimento)

TelasAutoAtendimento::TelasAutoAtendimento()
    : Confirmar{Registro, "Confirmar",
                [](const QString &Texto, int Botao) { return Untfuncoes::Confirmar(Texto, false, Botao, true); }},
      TouchViagem{Registro, "TouchViagem",
                  [] { return Untfuncoes::Confirmar(QStringLiteral("O pedido é para viagem?"), false, 1, true); }}
{
}
