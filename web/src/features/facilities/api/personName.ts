// The name of the student who holds a bed or the staff member who crews a vehicle, as the
// facilities screens show it: one selection for every document that names a person.
export const PERSON_NAME = 'id firstName lastName';
