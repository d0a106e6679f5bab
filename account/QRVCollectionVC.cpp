/*
 * A personal list titled 收藏 over the shared post channels.
 */
#include "account/QRVCollectionVC.h"

QRVCollectionVC::QRVCollectionVC() : QRVPersonalListVC("收藏", postChannels()) {}
