// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import * as equipmentManager from './EquipmentManager';
import { EquipmentListPage } from './EquipmentListPage';
import * as laboratoryScreen from './LaboratoryScreen';

// The two screens stand in as headings that say which one was drawn. The page reads them from
// their modules when it renders, so a spy on each export is what it draws; the spies go when the
// file ends, as the worker's later files draw the real screens from the same modules.
const spies: { mockRestore(): void }[] = [];
beforeAll(() => {
  spies.push(
    vi
      .spyOn(equipmentManager, 'EquipmentManager')
      .mockImplementation(() => <h1>Administrator equipment list</h1>),
    vi
      .spyOn(laboratoryScreen, 'LaboratoryScreen')
      .mockImplementation(({ role }) => <h1>{`Laboratory screen for ${role}`}</h1>),
  );
});
afterAll(() => {
  for (const spy of spies.splice(0)) spy.mockRestore();
});
afterEach(cleanup);

test.each([
  [undefined, 'Administrator equipment list'],
  ['teacher', 'Laboratory screen for teacher'],
  ['staff', 'Laboratory screen for staff'],
] as const)('with role %s the page shows %s and nothing else', (role, shown) => {
  render(<EquipmentListPage role={role} />);
  expect(screen.getAllByRole('heading').map((h) => h.textContent)).toEqual([shown]);
});
