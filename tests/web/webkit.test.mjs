// The page in WebKit (WebKitGTK's MiniBrowser on a virtual X server of the
// file's own, through WebKitWebDriver): the cases every engine must pass
// (engine_cases.mjs).

import { engineTests } from './engine_cases.mjs';

engineTests('webkit');
