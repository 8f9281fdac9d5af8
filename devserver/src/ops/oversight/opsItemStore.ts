import type { RecordData } from '../../records.js';

// Where operations items are kept and which of their states count as still open.

export const OPS_ITEMS = 'ops_items';
export const OPEN_STATUSES = ['OPEN', 'IN_PROGRESS'];

export const isOpen = (item: RecordData) =>
  typeof item.status === 'string' && OPEN_STATUSES.includes(item.status);
