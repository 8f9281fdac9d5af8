import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { Kind, print, type FieldNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  ADMIN_STORE_OPERATIONS,
  JSON_ITEM_PULLS,
  PLAIN_READS,
  STAFF_STORE_OPERATIONS,
  TEACHER_STORE_OPERATIONS,
} from '@tvh/common/stores/storeOperations';
import {
  OPERATIONS,
  adminSyncConfigs,
  operationDocument,
  staffSyncConfigs,
  teacherSyncConfigs,
} from './library';
import { diffPaths, notationPaths, rootField, selectionPaths } from '@test/support/selectionPaths';

const fixture = (name: string) =>
  readFileSync(fileURLToPath(new URL(`../../../test/fixtures/${name}`, import.meta.url)), 'utf8')
    .split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'));

// operation → written selection ('(json)' or '= Other' resolved)
function expectedSelections(): Map<string, string> {
  const raw = new Map<string, string>();
  for (const line of fixture('recordSelections.txt')) {
    const at = line.indexOf(': ');
    raw.set(line.slice(0, at), line.slice(at + 2).trim());
  }
  const resolve = (op: string): string => {
    const value = raw.get(op);
    if (value === undefined) throw new Error(`fixture lacks ${op}`);
    return value.startsWith('= ') ? resolve(value.slice(2)) : value;
  };
  return new Map([...raw.keys()].map((op) => [op, resolve(op)]));
}

const lists = fixture('syncLists.txt').map((line) => {
  const [role, store, pull, push, read] = line.split(' ');
  return { role, store, pull, push: push === '-' ? null : push, read: read === '-' ? null : read };
});

const itemsField = (field: FieldNode) =>
  field.selectionSet?.selections.find(
    (s): s is FieldNode => s.kind === Kind.FIELD && s.name.value === 'items',
  );

describe('sync configuration lists', () => {
  it.each([
    ['admin', ADMIN_STORE_OPERATIONS, 65, 59],
    ['teacher', TEACHER_STORE_OPERATIONS, 32, 18],
  ] as const)(
    '%s list has its stores in sync order with their operations',
    (role, rows, n, pushes) => {
      const expected = lists.filter((l) => l.role === role);
      expect(rows).toHaveLength(n);
      expect(rows.filter((r) => r.push !== null)).toHaveLength(pushes);
      expect(
        rows.map(({ store, pull, push, read }) => ({ role, store, pull, push, read })),
      ).toEqual(expected);
    },
  );

  it('gives non-teaching staff no stores', () => {
    expect(STAFF_STORE_OPERATIONS).toEqual([]);
    expect(staffSyncConfigs()).toEqual([]);
  });

  it('keeps the irregular operation and field names', () => {
    const movement = ADMIN_STORE_OPERATIONS.find((r) => r.store === 'staff_movement_logs');
    expect(movement).toMatchObject({
      pull: 'GetStaffMovementChanges',
      pullField: 'getStaffMovementLogChanges',
      push: 'SyncStaffMovementLog',
      pushField: 'syncStaffMovementLog',
    });
    expect(rootField(operationDocument('GetStaffMovementChanges')).field.name.value).toBe(
      'getStaffMovementLogChanges',
    );
    const facilities = ADMIN_STORE_OPERATIONS.find((r) => r.store === 'facilities');
    expect(facilities).toMatchObject({ read: 'facilities', readField: 'facilities' });
    expect(print(operationDocument('GetTeacherAvailabilities'))).toContain(
      '$input: TeacherAvailabilityQueryInput!',
    );
    expect(print(operationDocument('GetSessions'))).toMatch(/\$input: SessionQueryInput\)/);
    expect(ADMIN_STORE_OPERATIONS[0].store).toBe('school');
    expect(TEACHER_STORE_OPERATIONS[0].store).toBe('schools');
    expect(TEACHER_STORE_OPERATIONS[0].push).toBeNull();
  });

  it.each([
    ['admin', 'events', 'getEventChanges'],
    ['admin', 'equipment', 'getEquipmentChanges'],
    ['teacher', 'assignments', 'getTeacherAssignmentChanges'],
  ] as const)('%s fetch of %s sends the pull query and reads %s', (role, store, field) => {
    const configs = role === 'admin' ? adminSyncConfigs() : teacherSyncConfigs();
    const config = configs.find((c) => c.storeName === store);
    expect(config?.query).toBe(config?.syncQuery);
    expect(config?.queryName).toBe(field);
    expect(rootField(config!.query).field.name.value).toBe(field);
  });

  it('reads a store through its own plain read when it has one', () => {
    const students = teacherSyncConfigs().find((c) => c.storeName === 'students')!;
    expect(rootField(students.query).op.name?.value).toBe('GetStudents');
    expect(students.queryName).toBe('students');
    expect(adminSyncConfigs().find((c) => c.storeName === 'lesson_notes')?.syncMutation).toBeNull();
  });
});

describe('operation documents', () => {
  const expected = expectedSelections();

  it('has a written selection for every pull and plain read, and nothing else', () => {
    const pulls = [...ADMIN_STORE_OPERATIONS, ...TEACHER_STORE_OPERATIONS].map((r) => r.pull);
    const reads = PLAIN_READS.map((r) => r.operation);
    expect(new Set([...pulls, ...reads])).toEqual(new Set(expected.keys()));
  });

  it.each(
    [...ADMIN_STORE_OPERATIONS, ...TEACHER_STORE_OPERATIONS].map((r) => [r.pull, r] as const),
  )('pull %s matches its written selection', (name, row) => {
    const { op, field } = rootField(operationDocument(name));
    expect(op.operation).toBe('query');
    expect(op.name?.value).toBe(name);
    expect(print(op.variableDefinitions![0])).toBe('$input: SyncInput!');
    expect(field.name.value).toBe(row.pullField);
    const top = field.selectionSet!.selections.map((s) => (s as FieldNode).name.value);
    expect(top).toEqual(['hasMore', 'cursor', 'lastSync', 'items']);
    const items = itemsField(field)!;
    const written = expected.get(name)!;
    if (written === '(json)') {
      expect(JSON_ITEM_PULLS).toContain(name);
      expect(items.selectionSet).toBeUndefined();
      return;
    }
    expect(JSON_ITEM_PULLS).not.toContain(name);
    const diff = diffPaths(selectionPaths(items.selectionSet), notationPaths(written));
    expect(diff).toEqual({ missing: [], extra: [], duplicated: [] });
  });

  it.each(PLAIN_READS.map((r) => [r.operation, r] as const))(
    'plain read %s matches its written selection',
    (name, read) => {
      const { op, field } = rootField(operationDocument(name));
      expect(op.operation).toBe('query');
      expect(print(op.variableDefinitions![0])).toBe(`$input: ${read.inputType}`);
      expect(field.name.value).toBe(read.field);
      const top = field.selectionSet!.selections.map((s) => (s as FieldNode).name.value);
      expect(top).toEqual(
        ['items', 'total', 'page', 'limit'].concat(
          name === 'GetClubs' || name === 'GetWeeklyReports' ? ['hasMore'] : [],
        ),
      );
      const diff = diffPaths(
        selectionPaths(itemsField(field)!.selectionSet),
        notationPaths(expected.get(name)!),
      );
      expect(diff).toEqual({ missing: [], extra: [], duplicated: [] });
    },
  );

  it('every push spreads SyncResult and carries the fragment', () => {
    const rows = [...ADMIN_STORE_OPERATIONS, ...TEACHER_STORE_OPERATIONS].filter((r) => r.push);
    for (const row of rows) {
      const doc = operationDocument(row.push!);
      const { op, field } = rootField(doc);
      expect(op.operation).toBe('mutation');
      expect(print(op.variableDefinitions![0])).toBe('$input: SyncMutationInput!');
      expect(field.name.value).toBe(row.pushField);
      expect(print(field.selectionSet!)).toBe('{\n  ...SyncResult\n}');
      const fragment = doc.definitions.find((d) => d.kind === Kind.FRAGMENT_DEFINITION);
      expect(fragment && print(fragment)).toMatch(/^fragment SyncResult on SyncMutationResult/);
      expect(
        selectionPaths(
          fragment!.kind === Kind.FRAGMENT_DEFINITION ? fragment!.selectionSet : undefined,
        ),
      ).toEqual(
        notationPaths(
          'success syncedIds conflicts {id kind reason serverVersion clientVersion} idMappings {tempId realId}',
        ),
      );
    }
  });

  it('carries id and updatedAt in every pull, and tombstone fields in all but three', () => {
    const withoutTombstones: string[] = [];
    for (const row of [...ADMIN_STORE_OPERATIONS, ...TEACHER_STORE_OPERATIONS]) {
      if (JSON_ITEM_PULLS.includes(row.pull)) continue;
      const paths = selectionPaths(
        itemsField(rootField(operationDocument(row.pull)).field)!.selectionSet,
      );
      expect(paths, row.pull).toEqual(expect.arrayContaining(['id', 'updatedAt']));
      if (!paths.includes('_deleted') || !paths.includes('deletedAt'))
        withoutTombstones.push(row.pull);
    }
    expect(withoutTombstones).toEqual([
      'GetSchoolChanges',
      'GetTeacherSchoolChanges',
      'GetTeacherAssignmentChanges',
    ]);
  });

  it('leaves the full API key out of the school pull', () => {
    const paths = selectionPaths(
      itemsField(rootField(operationDocument('GetSchoolChanges')).field)!.selectionSet,
    );
    expect(paths).toContain('apiAccess.apiKeyHint');
    expect(paths).not.toContain('apiAccess.apiKey');
  });

  it("keeps every field of the teacher sign-in in the teacher's own-record pull", () => {
    const signIn =
      'address {city state street} availability {basedOn {id} availability {day availablePeriods} fixedSchedules {class {id} day event facility {id name} note period subject {id name} type}} classSectionId dob email id image firstName lastName noOfQuestions noOfStudents noOfSubjects questions {id} phone schoolId school {id} updatedAt role title sex permissions effectivePermissions subjects {subject {name id} classes}';
    const pull = selectionPaths(
      itemsField(rootField(operationDocument('GetTeacherProfileChanges')).field)!.selectionSet,
    );
    expect(notationPaths(signIn).filter((p) => !pull.includes(p))).toEqual([]);
  });

  it('names every document by its operation and refuses unknown names', () => {
    for (const [name, doc] of OPERATIONS) expect(rootField(doc).op.name?.value).toBe(name);
    expect(() => operationDocument('GetNothingChanges')).toThrow(
      'Unknown operation: GetNothingChanges',
    );
  });
});
