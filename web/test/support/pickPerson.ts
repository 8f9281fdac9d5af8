// Picks a person in a labelled person picker the way a hand does: focus the field, type, click
// the match. The window's engine then passes the option's click on to an enclosing <label>
// (the option has left the page by the time the label looks), which jsdom does not do; so the
// field's label is clicked as well, and a pick that survives that click survives the window's.
import { within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';

type Scope = Pick<
  ReturnType<typeof within>,
  'getByLabelText' | 'findByRole' | 'getByText' | 'getByRole'
>;

export async function pickPerson(
  scope: Scope,
  { field, typed, person }: { field: string; typed: string; person: string },
) {
  const user = userEvent.setup();
  const input = scope.getByLabelText(field);
  await user.click(input);
  await user.type(input, typed);
  await user.click(await scope.findByRole('button', { name: new RegExp(person) }));
  await user.click(scope.getByText(field));
  // The pick holds: the field shows the person, not an empty search box.
  return scope.getByRole('group', { name: field });
}
