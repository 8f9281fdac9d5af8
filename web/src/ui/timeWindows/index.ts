// Times of day, weekly availability windows and the periods they are checked against.
export { minutesFromText, minutesText } from './clockMinutes';
export * from './windows';
export * from './periods';
export * from './availabilityRecords';
export * from './lessonsOutside';
export * from './lessonLoad';
