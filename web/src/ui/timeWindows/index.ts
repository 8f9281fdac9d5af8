// Times of day, weekly availability windows and the periods they are checked against.
export { minutesFromText, minutesText } from '@tvh/common/timeWindows/clockMinutes';
export * from '@tvh/common/timeWindows/windows';
export * from './periods';
export * from '@tvh/common/timeWindows/availabilityRecords';
export * from '@tvh/common/timeWindows/lessonsOutside';
export * from '@tvh/common/timeWindows/lessonLoad';
