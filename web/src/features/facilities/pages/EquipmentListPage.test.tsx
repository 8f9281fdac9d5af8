// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { EquipmentListPage } from './EquipmentListPage';

vi.mock('./EquipmentManager', () => ({
  EquipmentManager: () => <h1>Administrator equipment list</h1>,
}));
afterEach(cleanup);

test.each([
  [undefined, true],
  ['teacher', false],
  ['staff', false],
] as const)('with role %s the administrator list is shown: %s', (role, adminList) => {
  render(<EquipmentListPage role={role} />);
  expect(screen.queryByText('Administrator equipment list') !== null).toBe(adminList);
  expect(document.querySelector('[data-page="laboratory"]') !== null).toBe(!adminList);
});
