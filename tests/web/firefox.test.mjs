// The page in Firefox (Debian's firefox-esr, headless, over WebDriver BiDi):
// the cases every engine must pass (engine_cases.mjs).

import { engineTests } from './engine_cases.mjs';

engineTests('firefox');
