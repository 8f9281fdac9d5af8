import { describe, expect, it } from 'vitest';
import type { StoreDeclaration } from './storeDeclaration';
import {
  JSON_ITEM_PULLS,
  plainReadSelection,
  syncListOf,
  TEACHER_STORE_OPERATIONS,
} from './storeOperations';

const DECLARED: StoreDeclaration[] = [
  {
    name: 'schools',
    fields: 'id name motto',
    admin: { stem: 'School', store: 'school', pick: { omit: ['motto'] } },
    teacher: { stem: 'TeacherSchool', pullOnly: true },
  },
  {
    name: 'clubs',
    fields: 'id name members { id }',
    admin: { stem: 'Club', fetchByRead: true },
    read: {
      operation: 'GetClubs',
      field: 'clubs',
      inputType: 'ClubQueryInput!',
      pick: { only: ['id'] },
    },
  },
  {
    name: 'staff_movement_logs',
    admin: {
      stem: 'StaffMovement',
      asJson: true,
      names: { pullField: 'getStaffMovementLogChanges', push: 'SyncStaffMovementLog' },
    },
  },
];

describe('a role sync list', () => {
  it('follows the order and takes each name from the stem unless the store names it', () => {
    expect(syncListOf('admin', ['school', 'staff_movement_logs', 'clubs'], DECLARED)).toEqual([
      {
        store: 'school',
        pull: 'GetSchoolChanges',
        pullField: 'getSchoolChanges',
        selection: 'id name',
        push: 'SyncSchool',
        pushField: 'syncSchool',
        read: null,
        readField: 'getSchoolChanges',
      },
      {
        store: 'staff_movement_logs',
        pull: 'GetStaffMovementChanges',
        pullField: 'getStaffMovementLogChanges',
        selection: null,
        push: 'SyncStaffMovementLog',
        pushField: 'syncStaffMovementLog',
        read: null,
        readField: 'getStaffMovementLogChanges',
      },
      {
        store: 'clubs',
        pull: 'GetClubChanges',
        pullField: 'getClubChanges',
        selection: 'id name members { id }',
        push: 'SyncClub',
        pushField: 'syncClub',
        read: 'GetClubs',
        readField: 'clubs',
      },
    ]);
  });

  it('gives a pull-only store no push', () => {
    expect(syncListOf('teacher', ['schools'], DECLARED)[0]).toMatchObject({
      store: 'schools',
      push: null,
      pushField: null,
      selection: 'id name motto',
    });
  });

  it.each([
    [
      'names a store that declares no sync for the role',
      ['school', 'clubs', 'staff_movement_logs', 'events'],
      'No admin sync declared for: events',
    ],
    [
      'names a store under a name the role does not sync it by',
      ['schools', 'clubs', 'staff_movement_logs'],
      'No admin sync declared for: schools',
    ],
    [
      'leaves out a store the role syncs',
      ['school', 'clubs'],
      'Not in the admin sync order: staff_movement_logs',
    ],
  ])('fails when the order %s', (_, order, message) => {
    expect(() => syncListOf('admin', order, DECLARED)).toThrow(message);
  });

  it('fails for a store that fetches by a plain read it does not declare', () => {
    const declared: StoreDeclaration[] = [
      { name: 'events', fields: 'id', admin: { stem: 'Event', fetchByRead: true } },
    ];
    expect(() => syncListOf('admin', ['events'], declared)).toThrow(
      'The store events has no plain read',
    );
  });
});

describe('the declared lists', () => {
  it('names the pulls whose records come as one JSON value', () => {
    expect(JSON_ITEM_PULLS).toContain('GetContinuityIncidentChanges');
    expect(JSON_ITEM_PULLS).toContain('GetTeacherSchemeOfWorkWeekChanges');
    // The teacher pulls lesson notes field by field; the administrator's come whole.
    expect(JSON_ITEM_PULLS).toContain('GetAdminLessonNoteChanges');
    expect(JSON_ITEM_PULLS).not.toContain('GetTeacherLessonNoteChanges');
    expect(TEACHER_STORE_OPERATIONS.find((r) => r.store === 'lesson_notes')?.selection).toContain(
      'weekNumber',
    );
  });

  it('finds a plain read selection by its operation and refuses an undeclared one', () => {
    expect(plainReadSelection('GetWeeklyReports')).toContain('academicProgress {');
    expect(() => plainReadSelection('GetNothing')).toThrow(
      'No store declares the plain read GetNothing',
    );
  });
});
