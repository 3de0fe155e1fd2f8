/*
 * Wraps the customer search dialog in a name search that yields just the chosen code.
 */
#include "sale/model/TelasCliente.h"

MENDRO_REGISTRO_GANCHOS(TelasCliente)

int TelasCliente::ConsultarPorNome()
{
    Consulta c;
    c.Tipo = u'N';
    c.Padrao = u'C';
    int codigo = 0;
    QString fone, documento;
    return instancia().ConsultarCliente(c, codigo, fone, documento) ? codigo : 0;
}
