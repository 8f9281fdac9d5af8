import { BASE_TABLES } from './baseTables';
import { CORE_TABLES } from './core';
import { LATER_UPGRADES } from './laterUpgrades';
import { CREATE_ORDER_INDEXES } from './orderIndexes';
import { CREATE_VIEWS } from './readViews';
import { CREATE_SEARCH_TABLES } from './searchTables';
import { UPGRADES } from './upgrades';

/**
 * The whole schema as one script, run statement by statement at every open. Running it on a new
 * file, on a file of any earlier form, or again on the current form leaves the current form.
 */
export const SCHEMA_SCRIPT = [
  CORE_TABLES,
  BASE_TABLES,
  UPGRADES,
  CREATE_VIEWS,
  LATER_UPGRADES,
  CREATE_SEARCH_TABLES,
  CREATE_ORDER_INDEXES,
].join('\n');
