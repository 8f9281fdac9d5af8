import { describe, expect, it } from 'vitest';
import { storeDisplayName } from '../../sync/storeLabels';
import {
  conflictText,
  pushErrorText,
  syncErrorText,
  syncPageText,
  syncStartText,
} from './syncMessageTexts';

describe('store names in messages', () => {
  it.each([
    ['book_loans', 'Book loans'],
    ['grade_records', 'Scores'],
    ['school', 'School details'],
    ['fee_types', 'Fee types'],
    ['constructor', 'Constructor'],
    ['', 'Other'],
  ])('%j reads as %j', (store, label) => {
    expect(storeDisplayName(store)).toBe(label);
  });
});

describe('sync texts', () => {
  it.each([
    [syncStartText('students', 0, true), 'Syncing Students (attempt 1)…'],
    [syncStartText('students', 2, false), 'Checking Students for changes…'],
    [syncPageText('classes', 1), 'Syncing Classes: 1 item downloaded'],
    [syncPageText('classes', 50), 'Syncing Classes: 50 items downloaded'],
    [syncErrorText('students', 3, true), 'Students sync failed after 4 attempts'],
    [syncErrorText('students', 0, true), 'Students sync failed after 1 attempt'],
    [syncErrorText('students', 1, false), 'Students sync failed, retrying…'],
    [
      pushErrorText('payments', 1),
      "1 change to Payments didn't reach the server. They are saved on this computer and tried again automatically.",
    ],
    [
      conflictText('invoices', 3),
      '3 changes to Bills need you. Open the Sync Centre (the sync status at the top) to choose what to keep.',
    ],
  ])('%s', (actual, expected) => {
    expect(actual).toBe(expected);
  });
});
