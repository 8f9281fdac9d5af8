import { BOOKKEEPING_COLUMNS, columnDefinition } from '../tableForms';

// The bookkeeping columns every record table ends its first form with, for the tables no store
// keeps (a store's table is made from its shape).
export const COMMON_COLUMNS = BOOKKEEPING_COLUMNS.map(columnDefinition).join(', ');
