import { describe, expect, it } from 'vitest';
import type { StoreDeclaration } from './storeDeclaration';
import { STORE_OPERATIONS_BY_ROLE } from './storeOperations';
import {
  declarationOf,
  indexByName,
  namesOf,
  sealedStoresOf,
  STORE_LABELS,
  STORE_TABLES,
  SYNC_ROLES,
} from './storeCatalogue';

const SCHOOLS: StoreDeclaration = {
  name: 'schools',
  label: 'School details',
  sealedFor: ['admin'],
  admin: { stem: 'School', store: 'school' },
  teacher: { stem: 'TeacherSchool' },
};
const NOTES: StoreDeclaration = { name: 'lesson_note_files', sealedFor: ['admin', 'teacher'] };

describe('store names', () => {
  it('knows a store by its own name and the name a role syncs it under', () => {
    expect(namesOf(SCHOOLS)).toEqual(['schools', 'school']);
    expect(namesOf(NOTES)).toEqual(['lesson_note_files']);
  });

  it('refuses a name declared twice', () => {
    expect(() => indexByName([SCHOOLS, { name: 'school' }])).toThrow(
      'The store school is declared twice',
    );
  });

  it('seals a store for a role under every name it is known by', () => {
    expect(sealedStoresOf('admin', [SCHOOLS, NOTES])).toEqual([
      'schools',
      'school',
      'lesson_note_files',
    ]);
    expect(sealedStoresOf('teacher', [SCHOOLS, NOTES])).toEqual(['lesson_note_files']);
    expect(sealedStoresOf('non-teaching-staff', [SCHOOLS, NOTES])).toEqual([]);
  });
});

describe('the declared stores', () => {
  it('maps both names of the school record to its one table and label', () => {
    expect(STORE_TABLES.get('school')).toBe('schools');
    expect(STORE_TABLES.get('schools')).toBe('schools');
    expect(STORE_LABELS.get('school')).toBe('School details');
    expect(declarationOf('school')).toBe(declarationOf('schools'));
    expect(declarationOf('nothing')).toBeUndefined();
  });
});

describe('every synced store', () => {
  it.each(SYNC_ROLES)('a %s syncs has the label its sync messages show', (role) => {
    const unlabelled = STORE_OPERATIONS_BY_ROLE[role]
      .map((row) => row.store)
      .filter((store) => !STORE_LABELS.has(store));
    expect(unlabelled).toEqual([]);
  });
});
