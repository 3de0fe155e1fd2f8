#pragma once
// What the delivery sale and the customers lend to the layers below (the receipt's customer, the
// recovery's order-data sheet); called once by the shell at start.
void RegistrarDelivery();
