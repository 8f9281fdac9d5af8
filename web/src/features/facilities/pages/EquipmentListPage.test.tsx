// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { EquipmentListPage } from './EquipmentListPage';

vi.mock('./EquipmentManager', () => ({
  EquipmentManager: () => <h1>Administrator equipment list</h1>,
}));
vi.mock('./LaboratoryScreen', () => ({
  LaboratoryScreen: ({ role }: { role: string }) => <h1>{`Laboratory screen for ${role}`}</h1>,
}));
afterEach(cleanup);

test.each([
  [undefined, 'Administrator equipment list'],
  ['teacher', 'Laboratory screen for teacher'],
  ['staff', 'Laboratory screen for staff'],
] as const)('with role %s the page shows %s and nothing else', (role, shown) => {
  render(<EquipmentListPage role={role} />);
  expect(screen.getAllByRole('heading').map((h) => h.textContent)).toEqual([shown]);
});
