/*
 * A personal list titled 足迹 over the shared post channels.
 */
#include "account/QRVFootprintVC.h"

QRVFootprintVC::QRVFootprintVC() : QRVPersonalListVC("足迹", postChannels()) {}
